#!/usr/bin/env bash
# Builds the reports of ReportPdfMaker headless and reads them back: every
# page rendered with pdftoppm, the text and its places with pdftotext.
#   check_report_pdf.sh MAKER WORKDIR
# Exits 77 (skipped) when poppler's tools are missing.
set -uo pipefail

maker=${1:?usage: check_report_pdf.sh MAKER WORKDIR}
work=${2:?usage: check_report_pdf.sh MAKER WORKDIR}

for tool in pdftoppm pdftotext pdfinfo od awk; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIPPED: $tool is not installed (Debian package poppler-utils); the report PDFs are not checked"
    exit 77
  fi
done

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

rm -rf "$work"
mkdir -p "$work"
if ! QT_QPA_PLATFORM=offscreen OMP_WAIT_POLICY=PASSIVE OPENBLAS_NUM_THREADS=1 "$maker" "$work"; then
  echo "FAIL: $maker did not write the reports"
  exit 1
fi

small="$work/Small report.pdf"
layout="$work/Layout report.pdf"
for f in "$small" "$layout"; do
  [ -f "$f" ] || { echo "FAIL: no file '$f' (the name is '<save folder>/<project> report.pdf')"; exit 1; }
done

pages() { pdfinfo "$1" | awk '/^Pages:/ {print $2}'; }

# Words in drawing order: "page x y text" (points from the top left).
words() {
  pdftotext -bbox "$1" - | awk '
    /<page / { page++ }
    /<word / {
      match($0, /xMin="[0-9.]+"/); x = substr($0, RSTART + 6, RLENGTH - 7)
      match($0, /yMin="[0-9.]+"/); y = substr($0, RSTART + 6, RLENGTH - 7)
      t = $0; sub(/.*">/, "", t); sub(/<\/word>.*/, "", t)
      gsub(/&amp;/, "\\&", t)
      print page, x, y, t
    }'
}

# Every page renders and shows something; the page's foot reads "k / n".
check_pages() {
  local file=$1 name=$2 n k foot
  n=$(pages "$file")
  for ((k = 1; k <= n; k++)); do
    if ! pdftoppm -r 20 -f "$k" -l "$k" "$file" "$work/$name-$k" >/dev/null 2>&1; then
      fail "$name: page $k does not render"
      continue
    fi
    local ppm
    ppm=$(ls "$work/$name-"*"$k.ppm" 2>/dev/null | head -n 1)
    if [ -z "$ppm" ] || ! ppm_has "$ppm" 0 0 0 200; then
      fail "$name: page $k is blank"
    fi
    # The text tool closes up the small gaps of "k / n".
    foot=$(pdftotext -layout -f "$k" -l "$k" "$file" - | tr -d '\f' | awk 'NF { last = $0 } END { gsub(/ /, "", last); print last }')
    [ "$foot" = "$k/$n" ] || fail "$name: page $k ends with '$foot', not '$k / $n'"
  done
}

# Whether a binary PPM holds a pixel within tol of (r, g, b).
ppm_has() {
  local file=$1 r=$2 g=$3 b=$4 tol=$5 header
  header=$(head -n 3 "$file" | wc -c)
  tail -c +$((header + 1)) "$file" | od -An -v -tu1 | awk -v r="$r" -v g="$g" -v b="$b" -v tol="$tol" '
    function near(a, c) { return a - c <= tol && c - a <= tol }
    found { next }
    { for (i = 1; i <= NF; i++) { p[n % 3] = $i; n++
        if (n % 3 == 0 && near(p[0], r) && near(p[1], g) && near(p[2], b)) found = 1 } }
    END { exit !found }'
}

# ---- one small table: one page, the header block, titles, cells
[ "$(pages "$small")" = 1 ] || fail "Small: $(pages "$small") pages, not 1"
check_pages "$small" small
text=$(pdftotext -layout "$small" -)
for expected in "Report Result" "User NameAnn" "Company NameLab" "Purpose for Data Processing.Checks" \
                "RemarksNone" "M (initial view)"; do
  grep -qF -- "$expected" <<<"$text" || fail "Small: no '$expected'"
done
grep -qE 'Date[^ ]+' <<<"$text" || fail "Small: no date after 'Date'"
grep -qE 'Time[0-9]{2}:[0-9]{2}:[0-9]{2}' <<<"$text" || fail "Small: no time after 'Time'"
grep -qE '^ *Rows *$' <<<"$text" || fail "Small: the untitled entry is not its bare name"
# 'g' with 4 significant digits: 0.123456, 23.123456, X 500.26, Y 3.5.
small_words=$(words "$small" | awk '{print $4}')
for cell in 0.1235 23.12 500.3 3.5 c0 c3 r0 s2; do
  grep -qxF -- "$cell" <<<"$small_words" || fail "Small: no cell '$cell'"
done
# The row set prints rows 2 and 0 in its own order, after the matrix.
order=$(words "$small" | awk '$4 ~ /^r[0-9]$/ {printf "%s ", $4}')
[ "$order" = "r0 r1 r2 r2 r0 " ] || fail "Small: row names in the order '$order'"
ppm=$(ls "$work"/small-*1.ppm | head -n 1)
ppm_has "$ppm" 238 232 170 3 || fail "Small: no header-row fill"
ppm_has "$ppm" 192 220 192 3 || fail "Small: no header-column fill"

# ---- layout: plots, a wide table in bands, a tall table over pages
check_pages "$layout" layout
lw=$(words "$layout")
page_of() { awk -v a="$1" -v b="$2" 'prev == a && $4 == b { print p; exit } { prev = $4; p = $1 }' <<<"$lw"; }
[ "$(page_of Early plot)" = 1 ] || fail "Layout: the first plot is not on page 1"
[ "$(page_of Late plot)" = 2 ] || fail "Layout: the second plot did not start page 2"
late_title=$(awk '$4 == "Late" { print $1; exit }' <<<"$lw")
[ "$late_title" = 1 ] || fail "Layout: the second plot's title is on page $late_title, not at the foot of page 1"

# Wide: every band repeats the name column; the data columns run on without gap or repeat.
cols=$(awk '$4 ~ /^wc[0-9]+$/ {printf "%s ", $4}' <<<"$lw")
want=$(for ((j = 0; j < 25; j++)); do printf 'wc%d ' "$j"; done)
[ "$cols" = "$want" ] || fail "Layout: wide table columns '$cols'"
bands=$(awk '$4 == "wr0"' <<<"$lw" | wc -l)
[ "$bands" = 3 ] || fail "Layout: the name column shows in $bands bands, not 3"
lefts=$(awk '$4 == "wr0" || $4 == "wr1" {print $2}' <<<"$lw" | sort -u | wc -l)
[ "$lefts" = 1 ] || fail "Layout: the repeated name column is not at the left edge of every band"
per_band=$(awk '$4 ~ /^wc[0-9]+$/ { if (!seen[$3]++) y[++n] = $3; count[$3]++ }
                END { for (i = 1; i <= n; i++) printf "%d ", count[y[i]] }' <<<"$lw")
[ "$per_band" = "9 9 7 " ] || fail "Layout: data columns per band '$per_band'"

# Tall: all 80 rows in order, none split from its cells, over several pages.
rows=$(awk '$4 ~ /^tr[0-9]+$/ {printf "%s ", $4}' <<<"$lw")
want=$(for ((i = 0; i < 80; i++)); do printf 'tr%d ' "$i"; done)
[ "$rows" = "$want" ] || fail "Layout: tall table rows '$rows'"
# Row K's first value, 10 K + 0.123456, stands on the page and the line of its name.
split=$(awk '
  { at[$1 " " int($3 + 0.5)] = at[$1 " " int($3 + 0.5)] " " $4 }
  $4 ~ /^tr[0-9]+$/ { name[$4] = $1 " " int($3 + 0.5) }
  END { for (k in name) { want = substr(k, 3) * 10; n = split(at[name[k]], w, " "); ok = 0
          for (i = 1; i <= n; i++) if (w[i] ~ /^[0-9.]+$/ && int(w[i]) == want) ok = 1
          if (!ok) print k } }' <<<"$lw")
[ -z "$split" ] || fail "Layout: rows split from their cells: $split"
tall_pages=$(awk '$4 ~ /^tr[0-9]+$/ {print $1}' <<<"$lw" | sort -u | wc -l)
[ "$tall_pages" -ge 2 ] || fail "Layout: the tall table fits on $tall_pages page"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed; the reports are in $work"
  exit 1
fi
echo "report PDFs: all checks passed ($(pages "$small") + $(pages "$layout") pages)"
