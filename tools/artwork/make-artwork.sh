#!/usr/bin/env bash
# make-artwork.sh - regenerates every picture of the launcher.
#
# Writes, for each scale of the window (100, 150 and 200 %):
#   resources/artwork/<percent>/103.png   background, 835 x 400 at 100 %
#   resources/artwork/<percent>/<id>.png  64 button pictures, 275 x 50 at 100 %
#                                         (8 caption languages x 4 buttons x
#                                         normal / highlighted)
# and resources/icon/launcher.ico, the game emblem at 16 to 256 px.
#
# Each set is drawn at its scale: shapes, lettering, blurs and the smoothing
# of the noise are scaled, the finished picture never is. Sizes and places are
# the window's at that scale, rounded as the launcher rounds them (MulDiv),
# so that a set fills the window at its DPI pixel for pixel. The pictures are
# 24-bit PNGs without time or text chunks, and the output is deterministic:
# all noise comes from fixed seeds drawn at the 100 % grid, and the ridge
# lines from fixed trigonometric sums.
#
# Needs these Debian packages:
#   imagemagick      (convert, or magick from ImageMagick 7)
#   fonts-dejavu     DejaVu Serif Bold / Condensed Bold: Latin and Cyrillic captions
#   fonts-noto-cjk   Noto Serif CJK TC Bold: traditional Chinese captions, drawn
#                    through ImageMagick's pango: input (Pango honours the
#                    family's region; label: and -annotate take the first face
#                    of the collection, whose glyph forms are Japanese)
#   fonts-cardo      Cardo Bold: the game title and the emblem letter
#   zopfli           zopflipng, which packs the PNGs
#
# (tools/install-deps.sh --artwork installs them.)
#
# Usage: tools/artwork/make-artwork.sh   (from any directory; paths follow the
# script's own location) draws every set and the icon;
# tools/artwork/make-artwork.sh SCALE DIR draws one set (SCALE 1, 1.5 or 2)
# into DIR, and tools/artwork/make-artwork.sh icon DIR the icon.
# ARTWORK_KEEP_TMP=1 keeps the intermediate layers.

set -Eeuo pipefail
# One thread: some of ImageMagick's parallel operators (morphology) give
# slightly different pixels from run to run otherwise, and its seeded noise
# follows OpenMP's own count of the processors it may run on, not this limit.
export MAGICK_THREAD_LIMIT=1 OMP_NUM_THREADS=1
trap 'echo "make-artwork: failed at line $LINENO" >&2' ERR

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
out_ico="$root/resources/icon"

if (($# == 0)); then
    # The sets side by side: each takes a few minutes, mostly in zopflipng.
    drawing=()
    for scale in 1:100 1.5:150 2:200; do
        "$here/make-artwork.sh" "${scale%%:*}" "$root/resources/artwork/${scale#*:}" &
        drawing+=($!)
    done
    for job in "${drawing[@]}"; do wait "$job"; done
    "$here/make-artwork.sh" icon "$out_ico"
    exit 0
fi
SCALE=$1
out_png=$2
if [[ $SCALE == icon ]]; then
    SCALE=1
    out_png=''
fi

if command -v magick >/dev/null 2>&1; then
    IM=(magick)
elif command -v convert >/dev/null 2>&1; then
    IM=(convert)
else
    echo "make-artwork: ImageMagick not found (apt-get install imagemagick)" >&2
    exit 1
fi
im() { "${IM[@]}" "$@"; }

# ImageMagick font names, checked up front so that a missing package gives a
# clear message instead of a silent fallback to a default font.
FONT_TITLE=Cardo-Bold
FONT_LATIN=DejaVu-Serif-Bold
FONT_LATIN_NARROW=DejaVu-Serif-Condensed-Bold
FAMILY_CJK="Noto Serif CJK TC"

known_fonts=$(im -list font | sed -n 's/^ *Font: //p')
for f in "$FONT_TITLE:fonts-cardo" "$FONT_LATIN:fonts-dejavu" \
         "$FONT_LATIN_NARROW:fonts-dejavu" "${FAMILY_CJK// /-}-Bold:fonts-noto-cjk"; do
    if ! grep -qx "${f%%:*}" <<<"$known_fonts"; then
        echo "make-artwork: font ${f%%:*} not found (apt-get install ${f##*:})" >&2
        exit 1
    fi
done
if ! command -v zopflipng >/dev/null 2>&1; then
    echo "make-artwork: zopflipng not found (apt-get install zopfli)" >&2
    exit 1
fi
if ! im -list format | grep -qi '^ *PANGO'; then
    echo "make-artwork: ImageMagick has no pango: input (apt-get install imagemagick)" >&2
    exit 1
fi

# Scaled lengths: sc rounds as MulDiv does (half away from zero), sf keeps
# the fraction. At scale 1 both give back what they were given.
sc() { awk -v v="$1" -v s="$SCALE" 'BEGIN { x = v * s; printf "%d\n", x < 0 ? -int(0.5 - x) : int(x + 0.5) }'; }
sf() { awk -v v="$1" -v s="$SCALE" 'BEGIN { printf "%.6g\n", v * s }'; }
# Scales every number in a list of points or drawing primitives.
sp() { awk -v s="$SCALE" '{ out = ""; rest = $0
        while (match(rest, /-?[0-9]+(\.[0-9]+)?/)) {
            out = out substr(rest, 1, RSTART - 1) sprintf("%.6g", substr(rest, RSTART, RLENGTH) * s)
            rest = substr(rest, RSTART + RLENGTH) }
        print out rest }' <<<"$1"; }

W=$(sc 835)
H=$(sc 400)
BTN_X=$(sc 560)
BTN_W=$((W - BTN_X))
BTN_H=$(sc 50)
# Play, Options, Tech Support, Exit: each as high as the next one's top is below it.
BTN_TOPS=($(sc 25) $(sc 75) $(sc 125) $(sc 175))

tmp=$(mktemp -d)
[[ -n ${ARTWORK_KEEP_TMP:-} ]] || trap 'rm -rf "$tmp"' EXIT
[[ -z $out_png ]] || mkdir -p "$out_png"
mkdir -p "$out_ico"

# One line of CJK text through Pango, white on black, trimmed to its ink
# (72 dpi, so that a point is a pixel as with -pointsize).
pango_line() { # out family size-in-points letter-spacing-in-points text
    local size spacing
    read -r size spacing < <(awk -v a="$3" -v b="$4" 'BEGIN { printf "%d %d\n", a * 1024, b * 1024 }')
    im -density 72 -background black -fill white \
        pango:"<span font_family=\"$2\" weight=\"bold\" size=\"$size\" letter_spacing=\"$spacing\">$5</span>" \
        -trim +repage -alpha off "$1"
}

# Taiwan and Japan draw 遊 differently (the walking radical and the inner
# strokes). When both renderings are the same, the region of the face is
# being ignored and every Chinese caption would come out in Japanese forms.
check_cjk_region() {
    local differing
    pango_line "$tmp/yu_tc.png" "$FAMILY_CJK" 40 0 遊
    pango_line "$tmp/yu_jp.png" "Noto Serif CJK JP" 40 0 遊
    differing=$(im "$tmp/yu_tc.png" "$tmp/yu_jp.png" -extent 80x80 -compose Difference \
        -composite -threshold 50% -format '%[fx:round(mean * w * h)]' info:)
    if ((differing == 0)); then
        echo "make-artwork: $FAMILY_CJK renders 遊 in the Japanese form; the Chinese captions would be wrong" >&2
        exit 1
    fi
}

# Writes an image as an 8-bit-per-channel RGB PNG with nothing but its
# pixels: no time, text, gamma or colour chunks that would change the bytes
# from run to run or the colours that a decoder gives back. The 8-bit
# pixels are rounded by way of a 24-bit BMP, as the bitmaps before the PNGs
# were (the PNG writer rounds the 16-bit layers otherwise); zopflipng then
# packs them about a tenth smaller than libpng does.
write_png() { # src dst
    im "$1" -alpha off -strip -type TrueColor -compress None BMP3:- |
        im BMP3:- -strip +set date:create +set date:modify -define png:exclude-chunks=all \
            -define png:compression-level=9 "PNG24:$2.packing.png"
    zopflipng -y "$2.packing.png" "$2" >/dev/null
    rm "$2.packing.png"
}

# Vertical colour ramp: ramp WIDTH HEIGHT OUT y0:colour y1:colour ...
# (y ascending, first at 0, last at HEIGHT).
ramp() {
    local w=$1 h=$2 out=$3; shift 3
    local args=() prev_y='' prev_c='' y c
    for stop in "$@"; do
        y=${stop%%:*}; c=${stop#*:}
        if [[ -n $prev_y ]] && (( y > prev_y )); then
            args+=(-size "1x$((y - prev_y))" "gradient:$prev_c-$c")
        fi
        prev_y=$y; prev_c=$c
    done
    im "${args[@]}" -append -scale "${w}x${h}!" "$out"
}

# ---------------------------------------------------------------- helpers

# Ridge line of a mountain range as a closed polygon (points for -draw).
# Ridged sum of sines: sharp crests, soft valleys. Base and amplitude are at
# 100 %; the sums run over the 100 % abscissa, every 2 pixels of the scale.
ridge() { # base amplitude phase frequency
    awk -v base="$1" -v amp="$2" -v s="$3" -v f0="$4" -v W="$W" -v H="$H" -v scale="$SCALE" \
        -v m="$(sc 12)" 'BEGIN {
        pts = ""
        for (x = -m; x <= W + m; x += 2) {
            h = 0; a = 1; f = f0; tot = 0
            for (k = 0; k < 7; k++) {
                v = sin(x / scale * f + s * 1.7 + k * 2.3); if (v < 0) v = -v
                v = 1 - v; h += a * v * v; tot += a; a *= 0.52; f *= 2.03
            }
            pts = pts sprintf("%d,%.2f ", x, (base - amp * h / tot) * scale)
        }
        printf "%s%d,%d %d,%d\n", pts, W + m, H + m, -m, H + m
    }'
}

# Fractal value noise (greyscale, 0..1 stretched): OCTAVES layers of seeded
# random grids, BW x BH cells at the coarsest, each octave twice as fine and
# at 0.55 of the weight of the one before. The grids are the same at every
# scale (WIDTH and HEIGHT are the scaled ones): only their smoothing grows.
fbm() { # out width height seed bw bh octaves
    local out=$1 w=$2 h=$3 seed=$4 bw=$5 bh=$6 n=$7 args=() poly i
    for ((i = 0; i < n; i++)); do
        args+=( \( -size "$((bw << i))x$((bh << i))" xc:gray50 +noise Random
                   -channel G -separate +channel -filter Cubic -resize "${w}x${h}!" \) )
    done
    poly=$(awk -v n="$n" 'BEGIN {
        t = 0; a = 1; for (i = 0; i < n; i++) { t += a; a *= 0.55 }
        a = 1; for (i = 0; i < n; i++) { printf "%.5f,1 ", a / t; a *= 0.55 } }')
    im -seed "$seed" "${args[@]}" -poly "$poly" -blur 0x$(sf 0.8) -auto-level -alpha off "$out"
}

# Full-canvas radial falloff: white at (cx, cy), black from radius r on,
# shaped by an exponent (larger: tighter core). Centre and radius at 100 %.
radial() { # out cx cy r exponent
    local out=$1 cx=$(sc $2) cy=$(sc $3) r=$(sc $4) e=$5
    im -size ${W}x${H} xc:black \
        \( -size $((2 * r))x$((2 * r)) radial-gradient:white-black -evaluate Pow "$e" \) \
        -geometry "$(printf '%+d%+d' $((cx - r)) $((cy - r)))" -compose Over -composite \
        -alpha off "$out"
}

# ---------------------------------------------------------------- lettering

# Gold lettering: fills the white shapes of a mask (white on black, canvas
# size) with a metallic ramp whose bands follow each line of lettering, then
# adds bevel, dark outline, warm halo and drop shadow. Lines are given as
# "top:bottom" pixel rows of their capitals.
gold_lettering() { # mask out line...
    local mask=$1 out=$2; shift 2
    local cw ch
    read -r cw ch < <(im "$mask" -format '%w %h\n' info:)
    local stops=(0:'#f6d98a') line top bot hgt
    for line in "$@"; do
        top=${line%%:*}; bot=${line#*:}; hgt=$((bot - top))
        stops+=("$((top - 2)):#fff6d2" "$((top + hgt * 40 / 100)):#f0c766"
                "$((top + hgt * 52 / 100)):#b07a26" "$((top + hgt * 56 / 100)):#7e5217"
                "$((top + hgt * 75 / 100)):#d8a64a" "$((bot + 2)):#ffe9a8")
    done
    stops+=("$ch:#ffe9a8")
    ramp $cw $ch "$out.fill.png" "${stops[@]}"
    # Bevel: light from the upper left on a softened copy of the shapes.
    im "$mask" -blur 0x$(sf 1.4) -shade 125x42 -auto-level +level 20%,100% -alpha off "$out.bevel.png"
    im "$out.fill.png" "$out.bevel.png" -compose Overlay -composite \
        "$mask" -compose CopyOpacity -composite "$out.face.png"
    im -size ${cw}x${ch} xc:'#241304' \( "$mask" -morphology Dilate Disk:$(sf 1.8) -blur 0x$(sf 0.6) \) \
        -compose CopyOpacity -composite "$out.edge.png"
    im -size ${cw}x${ch} xc:black \( "$mask" -morphology Dilate Disk:$(sf 2) -blur 0x$(sf 5) \
           -roll +$(sc 3)+$(sc 5) -evaluate Multiply 0.85 \) -compose CopyOpacity -composite "$out.shadow.png"
    im -size ${cw}x${ch} xc:'#ff9f48' \( "$mask" -blur 0x$(sf 14) -evaluate Multiply 0.55 \) \
        -compose CopyOpacity -composite "$out.halo.png"
    im -size ${cw}x${ch} xc:none \
        "$out.halo.png" -compose Over -composite \
        "$out.shadow.png" -compose Over -composite \
        "$out.edge.png" -compose Over -composite \
        "$out.face.png" -compose Over -composite "$out"
}

# Renders one line of lettering as a trimmed white-on-black mask, shrinking
# the point size until the ink is at most MAXW wide; prints "width height".
# Size, kerning and width are at 100 %.
letter_line() { # out font size kerning maxw text
    local out=$1 font=$2 size=$(sc $3) kern=$(sf $4) maxw=$(sc $5) text=$6 w h
    while :; do
        im -background black -fill white -font "$font" -pointsize "$size" \
            -kerning "$kern" label:"$text" -trim +repage -alpha off "$out"
        read -r w h < <(im "$out" -format '%w %h\n' info:)
        ((w <= maxw || size <= 8)) && break
        size=$((size - 1))
    done
    echo "$w $h"
}

# The game's title over the left part of the sky, centred on x = 270:
# VAELRUN between two rules, NORGAL large, a rule with a lozenge, and
# SPECIAL EDITION.
build_title() { # out
    local t=$tmp/title out=$1
    mkdir -p "$t"
    local cx=$(sc 270) y=$(sc 48) w h vw vy ry
    local -a lines=() place=()

    read -r vw h < <(letter_line "$t/l1.png" "$FONT_TITLE" 25 14 440 VAELRUN)
    place+=("$t/l1.png" -geometry "+$((cx - vw / 2))+$y" -composite)
    lines+=("$y:$((y + h))"); vy=$((y + h / 2)); y=$((y + h + $(sc 16)))

    read -r w h < <(letter_line "$t/l2.png" "$FONT_TITLE" 100 5 450 NORGAL)
    place+=("$t/l2.png" -geometry "+$((cx - w / 2))+$y" -composite)
    lines+=("$y:$((y + h))"); y=$((y + h + $(sc 13))); ry=$y; y=$((y + $(sc 14)))

    read -r w h < <(letter_line "$t/l3.png" "$FONT_TITLE" 24 9 440 "SPECIAL EDITION")
    place+=("$t/l3.png" -geometry "+$((cx - w / 2))+$y" -composite)
    lines+=("$y:$((y + h))" "$((ry - $(sc 6))):$((ry + $(sc 7)))")

    # The rules and lozenges, in offsets at 100 % from the lines they stand on.
    local vx0=$((cx - vw / 2)) vx1=$((cx + vw / 2))
    local d=()
    mapfile -t d < <(awk -v vx0="$vx0" -v vx1="$vx1" -v vy="$vy" -v cx="$cx" -v ry="$ry" -v s="$SCALE" '
        function v(x) { return sprintf("%.6g", x) }
        # A rule of 2 pixels at 100 %: its last row is one scaled pixel short of the next.
        function rule(x0, x1, y) { return "rectangle " v(x0) "," v(y) " " v(x1) "," v(y + 2 * s - 1) }
        function lozenge(x, y, l, r, up, down) {
            return "polygon " v(x - l * s) "," v(y + 0.5) " " v(x) "," v(y - up * s + 0.5) " " \
                v(x + r * s) "," v(y + 0.5) " " v(x) "," v(y + down * s + 0.5) }
        BEGIN {
            print "-draw"; print rule(vx0 - 92 * s, vx0 - 18 * s, vy)
            print "-draw"; print rule(vx1 + 18 * s, vx1 + 92 * s, vy)
            print "-draw"; print lozenge(vx0 - 97 * s, vy, 5, 5, 4, 5)
            print "-draw"; print lozenge(vx1 + 97 * s, vy, 5, 5, 4, 5)
            print "-draw"; print rule(cx - 170 * s, cx - 14 * s, ry)
            print "-draw"; print rule(cx + 14 * s, cx + 170 * s, ry)
            print "-draw"; print lozenge(cx, ry, 9, 9, 6, 7)
        }')
    im -size ${W}x${H} xc:black -fill white "${d[@]}" -compose Lighten "${place[@]}" \
        -alpha off "$t/mask.png"
    gold_lettering "$t/mask.png" "$out" "${lines[@]}"
}

# ---------------------------------------------------------------- background

# A keep on the highest crag of a ridge between x 380 and 520: a tall tower
# with a spire, two lower towers, a curtain wall and a few lit windows. Its
# silhouette goes to keep.mvg (drawn into the range's mask), the windows to
# windows.png and their glow to keep_glow.png.
place_keep() { # ridge-file work-dir
    local t=$2 kx ky
    read -r kx ky < <(tr ' ' '\n' <"$1" | awk -F, -v x0="$(sc 380)" -v x1="$(sc 520)" '
        $1 >= x0 && $1 <= x1 && (best == "" || $2 < best) { best = $2; bx = $1 }
        END { printf "%d %d\n", bx, best + 0.5 }')
    # Shapes in local units (x right, y down from the crag top), 0.75 pixels at 100 %.
    awk -v kx="$kx" -v ky="$ky" -v s="$(sf 0.75)" -v win="$t/windows.mvg" '
        function pt(x, y) { return sprintf("%.1f,%.1f ", kx + s * x, ky + s * y) }
        function rect(x0, y0, x1, y1) { return "polygon " pt(x0, y0) pt(x1, y0) pt(x1, y1) pt(x0, y1) }
        function tri(x0, y0, x1, y1, x2, y2) { return "polygon " pt(x0, y0) pt(x1, y1) pt(x2, y2) }
        BEGIN {
            print "fill white"
            print "polygon " pt(-40, 40) pt(-24, 6) pt(-14, 0) pt(16, 0) pt(28, 8) pt(44, 40)
            print rect(-22, -10, 24, 1)
            for (x = -22; x < 24; x += 6) print rect(x, -14, x + 3, -9)
            print rect(-5, -36, 5, -9)
            print tri(-7, -35, 0, -58, 7, -35)
            print rect(-20, -24, -12, -9)
            print tri(-22, -23, -16, -36, -10, -23)
            print rect(14, -20, 22, -9)
            print tri(12, -19, 18, -31, 24, -19)
            print "fill #ffbe70" >win
            print rect(-1.2, -30, 1.2, -25) >win
            print rect(-17, -19, -15.5, -16) >win
            print rect(17, -16, 18.5, -13) >win
            print rect(4, -6, 5.5, -3) >win
        }' >"$t/keep.mvg"
    im -size ${W}x${H} xc:none -draw "$(cat "$t/windows.mvg")" "$t/windows.png"
    im -size ${W}x${H} xc:black -fill white \
        -draw "circle $kx,$((ky - $(sc 21))) $kx,$((ky - $(sc 25)))" \
        -blur 0x$(sf 3) +level-colors black,'#8a5022' -alpha off "$t/keep_glow.png"
}

build_background() {
    local t=$tmp/bg
    mkdir -p "$t"
    local sx=300 sy=268    # the sun, low over the ranges (at 100 %)

    # Dusk sky: deep night blue above, violet, rose and a hot amber horizon.
    ramp $W $H "$t/sky.png" 0:'#05081c' $(sc 80):'#11143a' $(sc 150):'#2a2156' $(sc 200):'#562a60' \
        $(sc 235):'#98435e' $(sc 262):'#d8764e' $(sc 290):'#f2b26e' $H:'#f8cf8c'

    # Stars, thinning out towards the horizon: picked on the 100 % grid, so
    # that every scale has the same stars, then drawn at the scale.
    local stars=()
    ((W == 835)) || stars=(-filter Triangle -resize "${W}x${H}!")
    im -seed 4101 -size 835x400 xc:gray50 +noise Random -channel G -separate +channel \
        -threshold 99.80% "${stars[@]}" -morphology Dilate Disk:$(sf 0.6) -blur 0x$(sf 0.4) -auto-level \
        \( -size ${W}x${H} gradient:white-black -level 50%,100% \) \
        -compose Multiply -composite -alpha off "$t/stars.png"

    # Glow of the sun: a wide warm halo and a hot core.
    radial "$t/halo.png" $sx $sy 700 2.4
    radial "$t/core.png" $sx $sy 250 3
    im "$t/halo.png" +level-colors black,'#ff9a55' \
        \( "$t/core.png" +level-colors black,'#ffe2a8' \) -compose Screen -composite \
        -alpha off "$t/glow.png"
    im -size ${W}x${H} xc:black -fill '#fff6e0' -draw "circle $(sc $sx),$(sc $sy) $(sc $sx),$(sc $((sy - 15)))" \
        -blur 0x$(sf 1.5) -alpha off "$t/sun.png"

    # Light shafts fanning out from the sun: thin wedges of varying width.
    local rays
    rays=$(awk -v cx=$sx -v cy=$sy -v s="$SCALE" 'BEGIN {
        for (i = 0; i < 34; i++) {
            a = 3.14159 * (1.12 + 0.76 * (i + 0.5 * sin(i * 7.31)) / 34)
            w = 0.010 + 0.012 * (0.5 + 0.5 * sin(i * 3.7 + 1.1))
            r = 700
            printf "polygon %d,%d %.1f,%.1f %.1f,%.1f\n", cx * s, cy * s,
                (cx + r * cos(a - w)) * s, (cy + r * sin(a - w)) * s,
                (cx + r * cos(a + w)) * s, (cy + r * sin(a + w)) * s
        } }')
    radial "$t/rayfall.png" $sx $sy 500 1.6
    im -size ${W}x${H} xc:black -fill 'gray24' -draw "$rays" -blur 0x$(sf 5) \
        "$t/rayfall.png" -compose Multiply -composite \
        +level-colors black,'#ffd39a' -alpha off "$t/rays.png"

    # Clouds: fractal noise stretched into long streaks, densest in a band
    # above the horizon, dark violet bodies lit from below by the low sun.
    local ch=$(sc 200)
    fbm "$t/cloud_noise.png" $W $ch 7719 3 3 6
    im "$t/cloud_noise.png" -level 48%,88% \
        \( -size ${W}x$ch gradient:black-white -level 0,60% \) -compose Multiply -composite \
        \( -size ${W}x$ch gradient:white-black -level 0,25% \) -compose Multiply -composite \
        -compose Over -background black -gravity north -extent ${W}x${H}+0-$(sc 60) +repage \
        -alpha off "$t/cloud_mask.png"
    im "$t/cloud_mask.png" -blur 0x$(sf 1.2) \( +clone -roll +0-$(sc 4) \) \
        -compose Minus_Src -composite -level 0,30% -alpha off "$t/cloud_rim.png"
    ramp $W $H "$t/cloud_col.png" 0:'#15132e' $(sc 110):'#2b2148' $(sc 190):'#5a2e5a' \
        $(sc 245):'#a8555a' $H:'#d0805e'
    im "$t/cloud_col.png" \( "$t/cloud_mask.png" -evaluate Multiply 0.92 \) \
        -compose CopyOpacity -composite "$t/clouds.png"
    ramp $W $H "$t/lit_col.png" 0:'#6a5a90' $(sc 140):'#c87a88' $(sc 230):'#ffb880' $H:'#ffd8a0'
    im "$t/lit_col.png" \( "$t/cloud_rim.png" "$t/glow.png" -colorspace Gray \
           -level 0,60% -compose Multiply -composite \) \
        -compose CopyOpacity -composite "$t/cloud_lit.png"

    # Mountain ranges, far to near. Each range gets a vertical fill ramp
    # (haze thickening towards its foot), a texture of noise, and a warm rim
    # along its crest that fades with the distance from the sun.
    local ranges=(
        "294 120 1.0 0.0055 #6c4a78 #b07488 0.70"
        "322 96 2.4 0.0072 #41305e #6a4868 0.35"
        "352 80 3.7 0.0090 #211a36 #34263f 0.18"
        "400 56 5.1 0.0110 #0d0b16 #08070d 0.06"
    )
    radial "$t/sunfall.png" $sx $sy 600 1.5
    fbm "$t/rock.png" $W $H 6263 16 8 5
    local i=0 spec base amp ph fr top bottom rim
    for spec in "${ranges[@]}"; do
        read -r base amp ph fr top bottom rim <<<"$spec"
        ridge "$base" "$amp" "$ph" "$fr" >"$t/ridge$i.txt"
        local extra=()
        if ((i == 2)); then
            place_keep "$t/ridge$i.txt" "$t"
            extra=(-draw "$(cat "$t/keep.mvg")")
        fi
        im -size ${W}x${H} xc:black -fill white -draw "polygon $(cat "$t/ridge$i.txt")" \
            "${extra[@]}" -alpha off "$t/m$i.png"
        ramp $W $H "$t/mcol$i.png" 0:"$top" $(sc $((base - amp))):"$top" \
            $(sc $((base + 24))):"$bottom" $H:"$bottom"
        im "$t/mcol$i.png" \( "$t/rock.png" +level 42%,58% \) -compose Overlay -composite \
            "$t/m$i.png" -compose CopyOpacity -composite "$t/range$i.png"
        im "$t/m$i.png" \( +clone -roll +0+$(sc 2) \) -compose Minus_Src -composite -blur 0x$(sf 0.6) \
            "$t/sunfall.png" -compose Multiply -composite \
            -evaluate Multiply "$rim" -alpha off "$t/rim$i.png"
        i=$((i + 1))
    done

    # Fog banks between the ranges.
    local fh=$(sc 35)
    fbm "$t/fog_noise.png" $W $((2 * fh)) 5521 3 2 5
    im "$t/fog_noise.png" -level 25%,85% \
        \( -size ${W}x$fh gradient:black-white -size ${W}x$fh gradient:white-black -append \) \
        -compose Multiply -composite -alpha off "$t/fog_raw.png"
    im -size ${W}x${H} xc:'#f0a886' \( "$t/fog_raw.png" -evaluate Multiply 0.55 \
           -background black -gravity north -extent ${W}x${H}+0-$(sc 262) +repage \) \
        -compose CopyOpacity -composite "$t/fog1.png"
    im -size ${W}x${H} xc:'#8a5a80' \( "$t/fog_raw.png" -flop -evaluate Multiply 0.45 \
           -background black -gravity north -extent ${W}x${H}+0-$(sc 300) +repage \) \
        -compose CopyOpacity -composite "$t/fog2.png"

    build_title "$t/title.png"

    # Painterly grain for the whole picture.
    fbm "$t/grain.png" $W $H 3307 24 12 5

    # Button column panel: a darkened glass plate behind the buttons in a fine
    # double gold frame, whole inside the window and as far from the plaques
    # on every side (10.5 pixels from the inner line at 100 %).
    im -size ${W}x${H} xc:black -fill white -draw "$(sp "roundrectangle 560,14 834,236 10,10")" \
        -blur 0x$(sf 4) -evaluate Multiply 0.58 -alpha off "$t/panel_mask.png"
    im -size ${W}x${H} xc:'#06050c' "$t/panel_mask.png" -compose CopyOpacity -composite \
        "$t/panel.png"
    panel_frame_line() { # 100 % rectangle of the line's centre, radius
        awk -v s="$SCALE" -v x0="$1" -v y0="$2" -v x1="$3" -v y1="$4" -v r="$5" 'BEGIN {
            # Centred on a pixel of the scale: half a pixel in from the pixel boundary.
            printf "roundrectangle %.6g,%.6g %.6g,%.6g %.6g,%.6g\n", (x0 - 0.5) * s + 0.5, (y0 - 0.5) * s + 0.5,
                (x1 - 0.5) * s + 0.5, (y1 - 0.5) * s + 0.5, r * s, r * s }'
    }
    im -size ${W}x${H} xc:none -fill none -strokewidth $(sf 1) \
        -stroke 'rgba(222,178,96,0.80)' -draw "$(panel_frame_line 563.5 16.5 831.5 233.5 9)" \
        -stroke 'rgba(130,92,44,0.60)' -draw "$(panel_frame_line 567.5 20.5 827.5 229.5 6)" \
        "$t/panel_frame.png"

    # Vignette.
    im -size $(sc 1150)x$(sc 700) radial-gradient:white-black -gravity center -crop ${W}x${H}+0+0 \
        +repage -level 0,70% +level-colors '#2a2030',white -alpha off "$t/vignette.png"

    im "$t/sky.png" \
        "$t/stars.png" -compose Screen -composite \
        "$t/glow.png" -compose Screen -composite \
        "$t/rays.png" -compose Screen -composite \
        "$t/clouds.png" -compose Over -composite \
        "$t/cloud_lit.png" -compose Over -composite \
        "$t/sun.png" -compose Screen -composite \
        "$t/range0.png" -compose Over -composite \
        \( -size ${W}x${H} xc:'#ffcf98' "$t/rim0.png" -compose CopyOpacity -composite \) \
        -compose Over -composite \
        "$t/fog1.png" -compose Over -composite \
        "$t/range1.png" -compose Over -composite \
        \( -size ${W}x${H} xc:'#ffb484' "$t/rim1.png" -compose CopyOpacity -composite \) \
        -compose Over -composite \
        "$t/fog2.png" -compose Over -composite \
        "$t/range2.png" -compose Over -composite \
        "$t/windows.png" -compose Over -composite \
        "$t/keep_glow.png" -compose Screen -composite \
        \( -size ${W}x${H} xc:'#ff9c74' "$t/rim2.png" -compose CopyOpacity -composite \) \
        -compose Over -composite \
        "$t/range3.png" -compose Over -composite \
        \( "$t/grain.png" +level 45%,55% \) -compose Overlay -composite \
        "$t/vignette.png" -compose Multiply -composite \
        "$t/title.png" -compose Over -composite \
        "$t/panel.png" -compose Over -composite \
        "$t/panel_frame.png" -compose Over -composite \
        -alpha off "$t/scene.png"
}

# ---------------------------------------------------------------- buttons

# Button captions, per artwork set: set name, script (latin or cjk), then
# for Play, Options, Tech Support and Exit in turn the caption and the
# bitmap ids of the normal and the highlighted picture.
SETS=(
    "default|latin|PLAY|105|114|OPTIONS|259|119|TECH SUPPORT|261|265|EXIT|107|116"
    "spanish|latin|JUGAR|316|320|OPCIONES|315|319|SOPORTE TÉCNICO|317|321|SALIR|314|318"
    "french|latin|JOUER|276|280|OPTIONS|275|279|SUPPORT TECHNIQUE|277|281|QUITTER|274|278"
    "german|latin|SPIELEN|284|288|OPTIONEN|283|287|TECHNISCHER SUPPORT|285|289|BEENDEN|282|286"
    "italian|latin|GIOCA|348|352|OPZIONI|347|351|SUPPORTO TECNICO|349|353|ESCI|346|350"
    "polish|latin|GRAJ|292|296|OPCJE|291|295|POMOC TECHNICZNA|293|297|WYJŚCIE|290|294"
    "russian|latin|ИГРАТЬ|308|312|НАСТРОЙКИ|307|311|ТЕХПОДДЕРЖКА|309|313|ВЫХОД|306|310"
    "chinese|cjk|開始遊戲|356|360|選項|355|359|技術支援|357|361|離開|354|358"
)

# Plaque: a chamfered bar inset from the button's edges (at 100 %), centred
# in the picture so that the panel's frame can stand as far from either end.
PX0=18 PX1=257 PY0=6 PY1=44 PC=9
CAPTION_MAXW=188

plaque_points() { # inset
    local i=$1
    local x0=$((PX0 + i)) x1=$((PX1 - i)) y0=$((PY0 + i)) y1=$((PY1 - i)) c=$((PC - i / 2))
    sp "$((x0 + c)),$y0 $((x1 - c)),$y0 $x1,$((y0 + c)) $x1,$((y1 - c)) $((x1 - c)),$y1 $((x0 + c)),$y1 $x0,$((y1 - c)) $x0,$((y0 + c))"
}

lozenges() { # half-size -> -draw arguments for the two end ornaments
    awk -v r="$1" -v y="$(((PY0 + PY1) / 2))" -v a="$((PX0 + 11))" -v b="$((PX1 - 11))" -v s="$SCALE" '
        function v(x) { return sprintf("%.6g", x) }
        BEGIN {
            for (k = 0; k < 2; k++) {
                x = (k ? b : a) * s; c = y * s + 0.5
                print "-draw"
                print "polygon " v(x - r * s) "," v(c) " " v(x) "," v(c - r * s) " " v(x + r * s) "," v(c) " " \
                    v(x) "," v(c + r * s)
            } }'
}

# The two plaque states as RGBA layers, STATE being normal or highlight:
# STATE.under.png (the shadow laid over, or the glow screened onto, the
# background) and STATE.png (the bar itself, laid over that).
build_plaques() {
    local t=$tmp/btn
    mkdir -p "$t"
    local outer inner
    outer=$(plaque_points 0); inner=$(plaque_points 3)
    local -a loz
    mapfile -t loz < <(lozenges 4)

    im -size ${BTN_W}x${BTN_H} xc:black -fill white -draw "polygon $outer" -alpha off "$t/body.png"
    im -size ${BTN_W}x${BTN_H} xc:black -fill none -stroke white -strokewidth $(sf 1.4) \
        -draw "polygon $outer" -alpha off "$t/rim.png"
    im -size ${BTN_W}x${BTN_H} xc:black -fill none -stroke white -strokewidth $(sf 1) \
        -draw "polygon $inner" -alpha off "$t/inner.png"
    im -size ${BTN_W}x${BTN_H} xc:black -fill white "${loz[@]}" -alpha off "$t/loz.png"
    # Glow and shadow fade out before the picture's edges, so that a button
    # meets the background and its neighbours without a seam.
    im -size ${BTN_W}x${BTN_H} xc:black -fill white \
        -draw "rectangle $(sc 3),$(sc 3) $((BTN_W - $(sc 4))),$((BTN_H - $(sc 4)))" -blur 0x$(sf 1.6) -level 8%,100% \
        -alpha off "$t/fade.png"
    # Sheen over the upper half of the bar.
    im -size ${BTN_W}x${BTN_H} xc:black \( -size ${BTN_W}x$(sc $(((PY1 - PY0) / 2))) \
           gradient:gray30-black \) -geometry +0+$(sc $PY0) -compose Over -composite \
        "$t/body.png" -compose Multiply -composite -alpha off "$t/sheen.png"

    local state fill_top fill_bot rim_col inner_col loz_col sheen glow_col glow_a
    for state in normal highlight; do
        if [[ $state == normal ]]; then
            fill_top='#2a2136' fill_bot='#0f0b16' rim_col='#c39a4e'
            inner_col='#5e4220' loz_col='#c9a253' sheen=0.45 glow_col='#000000' glow_a=0.55
        else
            fill_top='#7a5428' fill_bot='#3a2410' rim_col='#ffe6a0'
            inner_col='#e6b45c' loz_col='#fff2c8' sheen=0.80 glow_col='#ffbf55' glow_a=0.95
        fi
        # The bar is opaque: the sky that showed faintly through it was hardly
        # seen and cost its bytes in every button picture.
        ramp $BTN_W $BTN_H "$t/fill.png" 0:"$fill_top" $(sc $PY0):"$fill_top" $(sc $PY1):"$fill_bot" \
            $BTN_H:"$fill_bot"
        im "$t/fill.png" "$t/body.png" \
            -compose CopyOpacity -composite \
            \( -size ${BTN_W}x${BTN_H} xc:white \( "$t/sheen.png" -evaluate Multiply $sheen \) \
               -compose CopyOpacity -composite \) -compose Over -composite \
            \( -size ${BTN_W}x${BTN_H} xc:"$inner_col" "$t/inner.png" \
               -compose CopyOpacity -composite \) -compose Over -composite \
            \( -size ${BTN_W}x${BTN_H} xc:"$rim_col" "$t/rim.png" \
               -compose CopyOpacity -composite \) -compose Over -composite \
            \( -size ${BTN_W}x${BTN_H} xc:"$loz_col" "$t/loz.png" \
               -compose CopyOpacity -composite \) -compose Over -composite \
            "$t/$state.png"
        if [[ $state == normal ]]; then
            # A soft shadow under the bar.
            im -size ${BTN_W}x${BTN_H} xc:black \( "$t/body.png" -blur 0x$(sf 3) -roll +0+$(sc 2) \
                   -evaluate Multiply $glow_a "$t/fade.png" -compose Multiply -composite \) \
                -compose CopyOpacity -composite \
                "$t/$state.under.png"
        else
            # A warm light around the rim.
            im -size ${BTN_W}x${BTN_H} xc:"$glow_col" \( "$t/rim.png" -morphology Dilate Disk:$(sf 1) \
                   -blur 0x$(sf 4) -auto-level -evaluate Multiply $glow_a \
                   "$t/fade.png" -compose Multiply -composite \) \
                -compose CopyOpacity -composite "$t/$state.under.png"
        fi
    done
}

# Caption mask: white text on black, centred on the plaque, capitals centred
# vertically, at the caption size of its set. Chinese captions have no
# capitals: their ink is centred both ways.
caption_mask() { # out script text size
    local out=$1 script=$2 text=$3 size=$4
    if [[ $script == cjk ]]; then
        cjk_caption_mask "$out" "$text" "$size"
    else
        latin_caption_mask "$out" "$text" "$size"
    fi
}

# The largest size (from the full size down) at which a caption fits
# CAPTION_MAXW: the four captions of a set take the smallest of theirs, so
# that a long one does not stand smaller than its neighbours.
caption_size() { # script text
    local size
    if [[ $1 == cjk ]]; then
        size=$(sc 19)
        while ! cjk_ink "$tmp/btn/fit.png" "$2" $size >/dev/null && ((size > 8)); do size=$((size - 1)); done
    else
        size=$(sc 16)
        while [[ -z $(latin_style "$2" $size) ]] && ((size > 8)); do size=$((size - 1)); done
    fi
    echo "$size"
}

# CJK ink at a size; prints "width height" and fails when wider than CAPTION_MAXW.
cjk_ink() { # out text size
    local bw bh
    pango_line "$1" "$FAMILY_CJK" "$3" $(sf 5) "$2"
    read -r bw bh < <(im "$1" -format '%w %h\n' info:)
    echo "$bw $bh"
    ((bw <= $(sc $CAPTION_MAXW)))
}

cjk_caption_mask() { # out text size
    local out=$1 text=$2 bw bh
    local cy=$(sc $(((PY0 + PY1) / 2)))
    read -r bw bh < <(cjk_ink "$out.ink.png" "$text" "$3" || true)
    im -size ${BTN_W}x${BTN_H} xc:black "$out.ink.png" \
        -geometry "+$(((BTN_W - bw) / 2))+$((cy - bh / 2))" -compose Over -composite \
        -alpha off "$out"
}

# The widest style of a Latin caption that fits CAPTION_MAXW at a size: the
# regular spacing, then tighter spacing, then the condensed face; prints
# "font kerning width height x y" of its ink, or nothing when none fits.
latin_style() { # text size
    local text=$1 size=$2 font kern bw bh bx by style
    for style in "$FONT_LATIN $(sf 1.5)" "$FONT_LATIN $(sf 0.5)" "$FONT_LATIN_NARROW $(sf 0.5)"; do
        read -r font kern <<<"$style"
        read -r bw bh bx by < <(im -size $(sc 700)x${BTN_H} xc:black -fill white -font "$font" \
            -pointsize $size -kerning $kern -gravity center -annotate +0+0 "$text" \
            -format '%@\n' info: | tr 'x+' '  ')
        if ((bw <= $(sc $CAPTION_MAXW))); then
            echo "$font $kern $bw $bh $bx $by"
            return
        fi
    done
}

latin_caption_mask() { # out text size
    local out=$1 text=$2 size=$3 ref=H font kern bx by bw bh dx dy
    local cy=$(sc $(((PY0 + PY1) / 2))) cw=$(sc 700)
    read -r font kern bw bh bx by < <(latin_style "$text" "$size")
    read -r _ rh _ ry < <(im -size ${cw}x${BTN_H} xc:black -fill white -font "$font" \
        -pointsize $size -kerning $kern -gravity center -annotate +0+0 "$ref" \
        -format '%@\n' info: | tr 'x+' '  ')
    dx=$(( (2 * (BTN_W / 2) - (2 * (bx - (cw - BTN_W) / 2) + bw)) / 2 ))
    dy=$(( (2 * cy - (2 * ry + rh)) / 2 ))
    im -size ${BTN_W}x${BTN_H} xc:black -fill white -font "$font" -pointsize $size \
        -kerning $kern -gravity center -annotate "$(printf '%+d%+d' $dx $dy)" "$text" \
        -alpha off "$out"
}

# Caption layer (RGBA) for one state.
caption_layer() { # mask state out
    local mask=$1 state=$2 out=$3 top bot
    read -r top bot < <(im "$mask" -format '%@\n' info: | awk -F'[x+]' '{ print $4, $4 + $2 }')
    if [[ $state == normal ]]; then
        ramp $BTN_W $BTN_H "$out.fill.png" 0:'#fbe7ae' $top:'#fbe7ae' \
            $(((top + bot) / 2)):'#e2b964' $bot:'#b8873a' $BTN_H:'#b8873a'
        im -size ${BTN_W}x${BTN_H} xc:none \
            \( -size ${BTN_W}x${BTN_H} xc:black \( "$mask" -morphology Dilate Disk:$(sf 1) -blur 0x$(sf 1.5) \
               -roll +$(sc 1)+$(sc 1) -evaluate Multiply 0.9 \) -compose CopyOpacity -composite \) \
            -compose Over -composite \
            \( -size ${BTN_W}x${BTN_H} xc:'#1c1004' \( "$mask" -morphology Dilate Disk:$(sf 1) \) \
               -compose CopyOpacity -composite \) -compose Over -composite \
            \( "$out.fill.png" "$mask" -compose CopyOpacity -composite \) -compose Over -composite \
            "$out"
    else
        ramp $BTN_W $BTN_H "$out.fill.png" 0:'#ffffff' $top:'#ffffff' \
            $(((top + bot) / 2)):'#fff6dc' $bot:'#ffe2a0' $BTN_H:'#ffe2a0'
        im -size ${BTN_W}x${BTN_H} xc:none \
            \( -size ${BTN_W}x${BTN_H} xc:'#ffb640' \( "$mask" -blur 0x$(sf 4) -evaluate Multiply 1.6 \
               "$tmp/btn/fade.png" -compose Multiply -composite \) \
               -compose CopyOpacity -composite \) -compose Over -composite \
            \( -size ${BTN_W}x${BTN_H} xc:'#3a2008' \( "$mask" -morphology Dilate Disk:$(sf 1) \) \
               -compose CopyOpacity -composite \) -compose Over -composite \
            \( "$out.fill.png" "$mask" -compose CopyOpacity -composite \) -compose Over -composite \
            "$out"
    fi
}

build_buttons() { # background
    local bg=$1 t=$tmp/btn entry b state id top name script under
    build_plaques
    for b in 0 1 2 3; do
        top=${BTN_TOPS[b]}
        im "$bg" -crop ${BTN_W}x${BTN_H}+$BTN_X+$top +repage "$t/base$b.png"
    done
    local -a f
    local size fit
    for entry in "${SETS[@]}"; do
        IFS='|' read -r -a f <<<"$entry"
        name=${f[0]} script=${f[1]}
        size=999
        for b in 0 1 2 3; do
            fit=$(caption_size "$script" "${f[2 + 3 * b]}")
            ((fit < size)) && size=$fit
        done
        for b in 0 1 2 3; do
            local text=${f[2 + 3 * b]}
            caption_mask "$t/$name$b.mask.png" "$script" "$text" "$size"
            for state in normal highlight; do
                if [[ $state == normal ]]; then
                    id=${f[3 + 3 * b]} under=Over
                else
                    id=${f[4 + 3 * b]} under=Screen
                fi
                caption_layer "$t/$name$b.mask.png" $state "$t/$name$b.$state.png"
                im "$t/base$b.png" \
                    "$t/$state.under.png" -compose $under -composite \
                    "$t/$state.png" -compose Over -composite \
                    "$t/$name$b.$state.png" -compose Over -composite \
                    -alpha off "$t/$id.png"
                write_png "$t/$id.png" "$out_png/$id.png"
            done
        done
    done
}

# ---------------------------------------------------------------- icon

# The emblem: a gold ring around a dusk disc with a mountain range, and a
# gold N. Drawn at 256 px and reduced for the smaller sizes.
build_icon() {
    local t=$tmp/icon S=256 c=128
    mkdir -p "$t"
    im -size ${S}x${S} xc:black -fill white -draw "circle $c,$c $c,5" -alpha off "$t/outer.png"
    im -size ${S}x${S} xc:black -fill white -draw "circle $c,$c $c,20" -alpha off "$t/disc.png"
    im "$t/outer.png" "$t/disc.png" -compose Minus_Src -composite -alpha off "$t/ring.png"
    im -size ${S}x${S} xc:black -fill none -stroke white -strokewidth 2 \
        -draw "circle $c,$c $c,13" -alpha off "$t/ring_line.png"

    # Dusk inside the disc, peaks at its foot.
    ramp $S $S "$t/sky.png" 0:'#0a0c2a' 70:'#2a2156' 130:'#7a3460' 170:'#d8764e' \
        200:'#f6c07a' $S:'#f6c07a'
    local peaks
    peaks=$(awk -v S=$S 'BEGIN {
        for (x = -4; x <= S + 4; x += 2) {
            v = sin(x * 0.028 + 0.35); if (v < 0) v = -v
            w = sin(x * 0.083 + 2.1); if (w < 0) w = -w
            printf "%d,%.1f ", x, 212 - 40 * (1 - v) * (1 - v) - 10 * (1 - w) * (1 - w)
        }
        printf "%d,%d %d,%d", S + 4, S + 4, -4, S + 4 }')
    im "$t/sky.png" \
        \( -size ${S}x${S} xc:black -fill white -draw "circle $c,190 $c,130" -blur 0x24 \
           +level-colors black,'#6a3a20' \) -compose Screen -composite \
        -fill '#151022' -draw "polygon $peaks" \
        "$t/disc.png" -compose CopyOpacity -composite "$t/scene.png"

    # The N gets the lettering treatment of the title; the ring a bevelled
    # gold of its own with an engraved line.
    local w h
    read -r w h < <(letter_line "$t/n.png" "$FONT_TITLE" 170 0 150 N)
    im -size ${S}x${S} xc:black "$t/n.png" -geometry +$((c - w / 2))+$((c - h / 2 - 2)) \
        -compose Over -composite -alpha off "$t/nmask.png"
    gold_lettering "$t/nmask.png" "$t/n_gold.png" "$((c - h / 2 - 2)):$((c + h / 2 - 2))"

    ramp $S $S "$t/ringfill.png" 0:'#fff2c0' 60:'#f0c766' 128:'#9a6a22' 196:'#e0b050' $S:'#fbe3a0'
    im "$t/ringfill.png" \( "$t/ring.png" -blur 0x1.5 -shade 125x40 -auto-level +level 25%,100% \) \
        -compose Overlay -composite \
        \( -size ${S}x${S} xc:'#5a3a12' "$t/ring_line.png" -compose CopyOpacity -composite \) \
        -compose Over -composite \
        "$t/ring.png" -compose CopyOpacity -composite "$t/ring_gold.png"
    im -size ${S}x${S} xc:none -fill '#1c1004' -draw "circle $c,$c $c,2" "$t/edge.png"

    im "$t/edge.png" \
        "$t/scene.png" -compose Over -composite \
        "$t/ring_gold.png" -compose Over -composite \
        "$t/n_gold.png" -compose Over -composite \
        "$t/emblem.png"
    local size
    for size in 48 32 16; do
        im "$t/emblem.png" -filter Lanczos -resize ${size}x${size} -unsharp 0x0.6+0.6 \
            "$t/emblem$size.png"
    done
    im "$t/emblem.png" "$t/emblem48.png" "$t/emblem32.png" "$t/emblem16.png" \
        -strip -define png:exclude-chunks=date,time "$out_ico/launcher.ico"
}

# ---------------------------------------------------------------- main

if [[ -z $out_png ]]; then
    build_icon
else
    check_cjk_region
    build_background
    # The buttons' pictures cover their column whole at every scale: the
    # background there is never seen, and filled plain it packs to nothing.
    im "$tmp/bg/scene.png" -fill '#0e0c16' \
        -draw "rectangle $BTN_X,${BTN_TOPS[0]} $((W - 1)),$((BTN_TOPS[3] + BTN_H - 1))" "$tmp/bg/shown.png"
    write_png "$tmp/bg/shown.png" "$out_png/103.png"
    build_buttons "$tmp/bg/scene.png"
fi
