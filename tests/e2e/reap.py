"""Runs a command that starts a program detached, as desktop launchers do (the program ends up
without its launcher as parent), and waits for that program: this process adopts it as a child
subreaper. Exits with the program's own exit status once every process started has ended, or with
status 1 when the launcher itself failed or started nothing.
Usage: reap.py <launcher> [arguments...]"""
import ctypes
import os
import sys

PR_SET_CHILD_SUBREAPER = 36

libc = ctypes.CDLL(None, use_errno=True)
if libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
    sys.exit(f"reap.py: prctl: {os.strerror(ctypes.get_errno())}")

launcher = os.spawnvp(os.P_NOWAIT, sys.argv[1], sys.argv[1:])
launcher_status = program_status = None
while True:
    try:
        pid, status = os.wait()
    except ChildProcessError:
        break
    if pid == launcher:
        launcher_status = os.waitstatus_to_exitcode(status)
    else:
        program_status = os.waitstatus_to_exitcode(status)
if launcher_status != 0:
    sys.exit(f"reap.py: {sys.argv[1]} ended with status {launcher_status}")
sys.exit(1 if program_status is None else program_status)
