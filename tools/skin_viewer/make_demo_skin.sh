#!/bin/sh
# Writes a small demo skin (ImageMagick): make_demo_skin.sh FOLDER
# Then: skin_viewer FOLDER demo/skin_demo.ini --names ...
set -eu
out=${1:?usage: make_demo_skin.sh FOLDER}
mkdir -p "$out/demo"
W=360
H=240
# Any TrueType file will do for the title.
FONT=$(fc-match -f "%{file}" "DejaVu Sans" 2>/dev/null || true)

# Every state image is the same window with the element shapes in that
# state's colours; "hide" shows the window without them.
state() { # file shape-fill shape-stroke groove-fill
    convert -size ${W}x${H} gradient:'#2b3440'-'#151a21' \
        -fill '#0e1116' -draw "rectangle 0,0 $((W - 1)),27" \
        -fill '#c8d0da' -font "$FONT" -pointsize 13 -draw "text 10,19 'Demo skin'" \
        -fill "$2" -stroke "$3" \
        -draw "roundrectangle 130,196 225,223 5,5" \
        -draw "roundrectangle 240,196 335,223 5,5" \
        -draw "roundrectangle 330,4 353,23 3,3" \
        -draw "polygon 10,62 20,36 110,36 110,62" \
        -draw "polygon 112,62 122,36 212,36 212,62" \
        -draw "rectangle 20,80 35,95" \
        -draw "rectangle 20,104 35,119" \
        -draw "roundrectangle 250,80 329,101 3,3" \
        -draw "rectangle 250,120 329,149" \
        -stroke none -fill "$4" \
        -draw "rectangle 20,133 219,138" \
        -draw "rectangle 20,160 219,173" \
        -type TrueColor "BMP3:$1"
}
state "$out/demo/normal.bmp" '#3d4b5c' '#6b7d92' '#0b0e12'
state "$out/demo/over.bmp" '#4f6a88' '#9cc3ea' '#3fa34d'
state "$out/demo/down.bmp" '#2a6fb0' '#cfe6ff' '#2a8fe0'
state "$out/demo/disable.bmp" '#34383d' '#474c52' '#24272b'
convert -size ${W}x${H} gradient:'#2b3440'-'#151a21' \
    -fill '#0e1116' -draw "rectangle 0,0 $((W - 1)),27" -type TrueColor "BMP3:$out/demo/hide.bmp"

# The slider thumb: magenta is see-through (its probe pixel is the left edge's middle).
convert -size 12x16 xc:magenta +antialias -fill '#e8eef5' -stroke '#7a8896' \
    -draw "roundrectangle 1,0 10,15 3,3" -type TrueColor "BMP3:$out/scroll_arrow_up.bmp"

cat > "$out/demo/skin_demo.ini" <<'INI'
[SCREEN]
Normal=normal.bmp
Over=over.bmp
Down=down.bmp
Disable=disable.bmp
Hide=hide.bmp
TransparentColor=255,0,255

[BUTTONPOS]
1=Cancel,130,196,96,28
2=Apply,ONCE,240,196,96,28
3=Close,330,4,24,20
4=Tab1,10,36,101,27,10,0
5=Tab2,112,36,101,27,10,0
6=Check1,20,80,140,16,40,80,120,16
7=Check2,20,104,140,16,40,104,120,16
8=Speed,20,128,200,16
9=Progress,20,160,200,14
10=Repeat,250,80,80,22
11=Color,250,120,80,30
INI
echo "demo skin in $out/demo/skin_demo.ini"
