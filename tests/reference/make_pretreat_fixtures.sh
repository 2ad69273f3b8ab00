#!/bin/sh
# Regenerates the pretreatment reference fixtures in tests/data/pretreat/.
# Run once by hand (needs r-cran-pls, python3-numpy, python3-scipy); the tests
# only read the stored text files.
set -e
here=$(cd "$(dirname "$0")" && pwd)
out="$here/../data/pretreat"
mkdir -p "$out"

# A 20 x 101 slice of the gasoline NIR spectra (every 4th wavelength) and the
# octane numbers of the same samples.
Rscript -e '
suppressMessages(library(pls)); data(gasoline)
X <- unclass(gasoline$NIR)[1:20, seq(1, 401, by = 4)]
write.table(X, "'"$out"'/gasoline_x.txt", row.names = FALSE, col.names = FALSE)
write.table(gasoline$octane[1:20], "'"$out"'/gasoline_y.txt", row.names = FALSE, col.names = FALSE)
'

/usr/bin/python3 "$here/pretreat_reference.py" "$out"
