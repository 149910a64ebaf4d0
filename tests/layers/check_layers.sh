#!/usr/bin/env bash
# Each layer may include only its own headers and those of the layers below
# it. The libraries' links keep Qt modules apart; this keeps our own headers
# apart, which linking alone cannot (a header-only include would slip through).
set -u
root=${1:?usage: check_layers.sh SOURCE_ROOT}
cd "$root" || exit 2

# folder: the include prefixes its files may use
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
  while IFS= read -r file; do
    while IFS= read -r line; do
      inc=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/' <<<"$line")
      # A header beside the file, named without a folder, is the file's own.
      [[ "$inc" != */* ]] && continue
      ok=0
      for prefix in $allowed; do
        if [[ "$inc" == "$prefix"* ]]; then
          # "platform/" does not admit the desktop's or the HID layer's headers
          # unless the rule names them.
          sub=${inc#"$prefix"}
          if [[ "$prefix" == "platform/" && ( "$sub" == desktop/* || "$sub" == hid/* ) ]]; then
            continue
          fi
          ok=1
          break
        fi
      done
      if [ $ok -eq 0 ]; then
        echo "$file: includes \"$inc\", which its layer may not use"
        failed=1
      fi
    done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file")
  done < <(find "$folder" "${prune[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) -print)
done
exit $failed
