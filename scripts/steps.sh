# Sourced by scripts/run-demo.sh, scripts/test.sh and bench/run.sh: one line
# for each step, what the steps print kept in the file $log, whose error
# lines a failed step shows. The scripts run with pipefail.

failed() {  # STEP: the log's error lines, or its end where it names none
  echo "$1 failed (all it printed is in $log):" >&2
  grep -E -m 20 '(error|Error)[: ]' "$log" >&2 || tail -n 30 "$log" >&2
  exit 1
}
quietly() {  # STEP COMMAND...: the command's output into the log
  local step=$1
  shift
  "$@" >>"$log" 2>&1 || failed "$step"
}

# LINE: the build's output, line by line, into the log; on the terminal,
# LINE followed by the build's percentage so far, rewritten in place.
build_progress() {
  local out pct shown=-1
  while IFS= read -r out; do
    printf '%s\n' "$out" >&3
    if [[ $out =~ ^\[\ *([0-9]+)%\] ]]; then
      pct=${BASH_REMATCH[1]}
    elif [[ $out =~ ^\[([0-9]+)/([0-9]+)\] ]]; then
      pct=$((BASH_REMATCH[1] * 100 / BASH_REMATCH[2]))
    else
      continue
    fi
    # Targets built side by side report out of turn; the line only grows.
    [ "$pct" -gt "$shown" ] || continue
    shown=$pct
    printf '\r%s: %d%%' "$1" "$pct"
  done 3>>"$log"
}

# LINE BUILD_DIR [CONFIGURE_ARGS...] [-- BUILD_ARGS...]: configures and
# builds under the step's line. Where the output is a terminal the line
# shows the build's percentage; elsewhere it is the line alone.
build_step() {
  local line=$1 dir=$2 configure=() rc=0
  shift 2
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do configure+=("$1"); shift; done
  [ $# -eq 0 ] || shift
  local build=(cmake --build "$dir" -j"$(nproc)" "$@")
  if [ ! -t 1 ]; then
    echo "$line"
    quietly "Building" cmake -S . -B "$dir" "${configure[@]}"
    quietly "Building" "${build[@]}"
    return
  fi
  printf '%s' "$line"
  cmake -S . -B "$dir" "${configure[@]}" >>"$log" 2>&1 || rc=$?
  [ $rc -ne 0 ] || "${build[@]}" 2>&1 | build_progress "$line" || rc=$?
  echo
  [ $rc -eq 0 ] || failed "Building"
}
