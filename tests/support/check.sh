# Shared by the shell tests: `check WHAT COMMAND...` runs the command, prints "ok" or "FAIL"
# with WHAT, and remembers a failure in $failed for the script's exit status.
failed=0
check() {
  what=$1; shift
  if "$@"; then echo "ok   $what"; else echo "FAIL $what"; failed=1; fi
}
