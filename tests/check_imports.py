"""The launcher may import only libraries that Windows always takes from the
system folder: the known DLLs (HKLM\\SYSTEM\\CurrentControlSet\\Control\\Session
Manager\\KnownDLLs on Windows 10 and 11). Any other library would first be
looked for beside the launcher, in a folder that the player may be able to
write, and run there with the launcher's rights; those are loaded at run time
from the system folder instead. Shcore is a known DLL but older systems lack
it, so it is loaded at run time too."""
import subprocess
import sys

ALLOWED = {"advapi32.dll", "clbcatq.dll", "combase.dll", "comdlg32.dll", "coml2.dll", "difxapi.dll",
           "gdi32.dll", "gdiplus.dll", "imagehlp.dll", "imm32.dll", "kernel32.dll", "msctf.dll",
           "msvcrt.dll", "normaliz.dll", "nsi.dll", "ole32.dll", "oleaut32.dll", "psapi.dll",
           "rpcrt4.dll", "sechost.dll", "setupapi.dll", "shell32.dll", "shlwapi.dll", "user32.dll",
           "wldap32.dll", "ws2_32.dll"}

objdump, exe = sys.argv[1], sys.argv[2]
dump = subprocess.run([objdump, "-p", exe], capture_output=True, text=True, check=True)
# Delay-load tables name their libraries the same way.
imports = [line.split()[-1].lower() for line in dump.stdout.splitlines() if "DLL Name:" in line]
others = [name for name in imports if name not in ALLOWED]
print("imports:", " ".join(imports))
if others or not imports:
    print("not a known DLL:", " ".join(others))
    sys.exit(1)
