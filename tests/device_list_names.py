"""Gathers the graphics names of the device lists that the platform keeps on
this machine, for the coverage test of GpuLevels.ini: Wine's own card database
(the names wined3d.dll reports), libdrm's amdgpu.ids (Debian's libdrm-common)
and NVIDIA's names in pci.ids (Debian's hwdata), as NVIDIA's driver spells
them. Writes one "list<TAB>name" line per name, and "missing<TAB>list" for a
list that this machine lacks, which the test reports as its failure.

    [NORGAL_CARD_NAMES=FILE[:FILE...]] device_list_names.py OUTPUT

Each FILE of NORGAL_CARD_NAMES is a list of one's own to check, one name a
line, named after the file.
"""
import os
import re
import sys

WINED3D = ["/usr/lib/x86_64-linux-gnu/wine/x86_64-windows/wined3d.dll",
           "/usr/lib/wine/x86_64-windows/wined3d.dll"]
AMDGPU_IDS = ["/usr/share/libdrm/amdgpu.ids"]
PCI_IDS = ["/usr/share/misc/pci.ids", "/usr/share/hwdata/pci.ids"]


def first_present(paths):
    return next((path for path in paths if os.path.isfile(path)), None)


def wine_names(path):
    """Wine's card database: the run of card names that starts with its first
    card and ends before the driver library names that follow the last one."""
    with open(path, "rb") as f:
        # the runs of printable text that "strings -a" lists
        strings = [run.decode("ascii") for run in re.findall(rb"[\x20-\x7e\t]{4,}", f.read())]
    start = strings.index("NVIDIA RIVA 128")
    names = []
    for text in strings[start:]:
        if text.endswith(".dll"):
            break
        names.append(text)
    return names


def amdgpu_names(path):
    """"device_id,<TAB>revision_id,<TAB>product_name" lines."""
    names = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            if not line.startswith("#") and len(fields) == 3 and fields[0].endswith(","):
                names.append(fields[2])
    return names


def nvidia_names(path):
    """The bracketed names of NVIDIA's devices ("GT200b [GeForce GTX 285]"),
    with "NVIDIA " in front as NVIDIA's driver writes them."""
    names = []
    in_nvidia = False
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            if not line.startswith("\t"):
                in_nvidia = line.startswith("10de ")
            elif in_nvidia and not line.startswith("\t\t") and "[" in line:
                bracketed = line[line.index("[") + 1:]
                names.append("NVIDIA " + bracketed[:bracketed.index("]")])
    return names


def main(output):
    lists = [("wined3d", WINED3D, wine_names), ("amdgpu.ids", AMDGPU_IDS, amdgpu_names),
             ("pci.ids", PCI_IDS, nvidia_names)]
    lines = []
    for name, paths, read in lists:
        path = first_present(paths)
        if path is None:
            lines.append("missing\t%s" % name)
            continue
        for card in sorted(set(read(path))):
            lines.append("%s\t%s" % (name, card))
    for path in filter(None, os.environ.get("NORGAL_CARD_NAMES", "").split(os.pathsep)):
        with open(path, encoding="utf-8") as f:
            cards = [line.strip() for line in f if line.strip()]
        for card in sorted(set(cards)):
            lines.append("%s\t%s" % (os.path.basename(path), card))
    with open(output, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main(sys.argv[1])
