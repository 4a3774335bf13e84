"""The launcher must run from one copied exe: it may import system DLLs only,
and never the ones it loads at run time (Direct3D 9, Shcore, the Steam API)."""
import subprocess
import sys

SYSTEM = {"advapi32.dll", "comctl32.dll", "dsound.dll", "gdi32.dll", "kernel32.dll", "msvcrt.dll",
          "ole32.dll", "shell32.dll", "user32.dll", "version.dll"}

objdump, exe = sys.argv[1], sys.argv[2]
dump = subprocess.run([objdump, "-p", exe], capture_output=True, text=True, check=True)
imports = [line.split()[-1].lower() for line in dump.stdout.splitlines() if "DLL Name:" in line]
others = [name for name in imports if name not in SYSTEM]
print("imports:", " ".join(imports))
if others or not imports:
    print("not a system DLL:", " ".join(others))
    sys.exit(1)
