"""The launcher's sections must lie at page boundaries in its file, as they do
in memory: Wine then maps the image instead of copying it, which at start-up
(where the version check opens the launcher's own file too) keeps about 3 MB
less resident and shows the window sooner."""
import subprocess
import sys

objdump, exe = sys.argv[1], sys.argv[2]
dump = subprocess.run([objdump, "-p", exe], capture_output=True, text=True, check=True)
fields = dict(line.split(None, 1) for line in dump.stdout.splitlines()
              if line.startswith(("FileAlignment", "SectionAlignment")))
file_alignment = int(fields["FileAlignment"], 16)
section_alignment = int(fields["SectionAlignment"], 16)
print("file alignment %#x, section alignment %#x" % (file_alignment, section_alignment))
if file_alignment != section_alignment or file_alignment < 0x1000:
    sys.exit(1)
