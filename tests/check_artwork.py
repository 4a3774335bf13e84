"""The committed pictures are the artwork script's own: drawn again, the set
for 100 % comes out byte for byte as committed (the script is deterministic,
and nobody touched its output). Skipped where the script's fonts or tools are
not installed (tools/install-deps.sh --artwork)."""
import filecmp
import os
import subprocess
import sys
import tempfile

SKIP = 77
source = sys.argv[1]
committed = os.path.join(source, "resources", "artwork", "100")
with tempfile.TemporaryDirectory() as drawn:
    run = subprocess.run([os.path.join(source, "tools", "artwork", "make-artwork.sh"), "1", drawn],
                         capture_output=True, text=True)
    if run.returncode != 0:
        print(run.stderr)
        sys.exit(SKIP if "not found (apt-get install" in run.stderr else 1)
    names = sorted(os.listdir(committed))
    if sorted(os.listdir(drawn)) != names:
        print("drawn %s, committed %s" % (sorted(os.listdir(drawn)), names))
        sys.exit(1)
    _, differing, errors = filecmp.cmpfiles(committed, drawn, names, shallow=False)
    print("%d pictures compared, differing: %s" % (len(names), " ".join(differing + errors) or "none"))
    sys.exit(1 if differing or errors else 0)
