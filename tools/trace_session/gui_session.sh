#!/usr/bin/env bash
# A GUI session as a user would click it, under its own Xvfb and window
# manager, writing the report trace: attach, the effect changed through the
# backlight page's menu, Apply, exit. Comparing two builds' traces (after
# normalize.py) shows whether a change altered what the program sends.
# usage: gui_session.sh BUILD_BIN OUT_TRACE [DISPLAY_NUM]
set -u
bin=$1; out=$2; dn=${3:-91}
export DISPLAY=:$dn
export XDG_RUNTIME_DIR=/tmp/qv-rt-$dn; mkdir -p $XDG_RUNTIME_DIR; chmod 700 $XDG_RUNTIME_DIR
Xvfb :$dn -screen 0 1280x900x24 >/dev/null 2>&1 & xp=$!
sleep 1
openbox >/dev/null 2>&1 & op=$!
sleep 1
cfg=$(mktemp -d)
QV_HID_TRACE=$out $bin/quorvex --simulate --config $cfg >/tmp/qv_$dn.log 2>&1 & qp=$!
for i in $(seq 1 50); do wid=$(xdotool search --onlyvisible --name "Quorvex" 2>/dev/null | head -1); [ -n "$wid" ] && break; sleep 0.2; done
sleep 2
echo "window $wid"
click() { xdotool mousemove --window $wid $1 $2; sleep 0.4; xdotool click 1; sleep 0.8; }
click 538 84        # Backlight tab
click 398 414       # Backlight Effect
xdotool key Down Down Return; sleep 1
click 762 643       # Apply
sleep 1
import -window $wid /tmp/shot_$dn.png 2>/dev/null
$bin/quorvex Destroy --config $cfg >/dev/null 2>&1
wait $qp
kill $op $xp 2>/dev/null
rm -rf $cfg
