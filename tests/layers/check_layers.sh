#!/usr/bin/env bash
# Each layer may include only its own headers and those of the layers below
# it. The libraries' links keep Qt modules apart; this keeps our own headers
# apart, which linking alone cannot (a header-only include would slip through).
set -u
root=${1:?usage: check_layers.sh SOURCE_ROOT}
cd "$root" || exit 2

# folder: the include prefixes its files may use. "platform/" admits neither
# the desktop's nor the HID layer's headers; a rule names those itself.
rules=(
  "src/platform:platform/"
  "src/platform/hid:platform/ platform/hid/"
  "src/platform/desktop:platform/ platform/desktop/"
  "src/devices:platform/ platform/hid/ devices/"
  "sim:platform/ platform/hid/ devices/ sim/"
  "src/skin:platform/ platform/desktop/ skin/"
  "src/pages:platform/ platform/hid/ platform/desktop/ devices/ skin/ pages/"
  "src/dialogs:platform/ platform/hid/ platform/desktop/ devices/ skin/ pages/ dialogs/"
)

failed=0
for rule in "${rules[@]}"; do
  folder=${rule%%:*}
  allowed=${rule#*:}
  # Sub-folders that are layers of their own are checked by their own rule.
  prune=()
  for other in "${rules[@]}"; do
    o=${other%%:*}
    [ "$o" != "$folder" ] && [[ "$o" == "$folder"/* ]] && prune+=(-path "$o" -prune -o)
  done
  bad=$(find "$folder" "${prune[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 |
    xargs -0 -r grep -HE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*/' |
    awk -v allowed="$allowed" '
      BEGIN { n = split(allowed, prefixes, " ") }
      {
        file = $0; sub(/:.*/, "", file)
        inc = $0; sub(/^[^"]*"/, "", inc); sub(/".*/, "", inc)
        ok = 0
        for (i = 1; i <= n; ++i) {
          p = prefixes[i]
          if (index(inc, p) != 1) continue
          rest = substr(inc, length(p) + 1)
          if (p == "platform/" && (rest ~ /^desktop\// || rest ~ /^hid\//)) continue
          ok = 1; break
        }
        if (!ok) printf "%s: includes \"%s\", which its layer may not use\n", file, inc
      }')
  if [ -n "$bad" ]; then
    echo "$bad"
    failed=1
  fi
done
exit $failed
