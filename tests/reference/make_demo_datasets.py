#!/usr/bin/python3
"""Writes the demo data sets shipped with the program (app/dataset/) and the
small demo fixtures of the tests (tests/data/demo/) with scipy's savemat.
Run once with the Debian python3 (python3-scipy); fixed seed.

Every variable is stored transposed (one column per sample), as the program
reads it: spectra variables x samples, responses responses x samples, the
wavelength axis as one column.

cornNIR.mat: 80 synthetic near-infrared spectra on 1100..2498 nm (step 2) whose
bands are driven by four responses, as measured on two instruments
("m5specNIR", "mp5specNIR"). Values are quantised to 2^-14 so that the
compressed file stays small.
Alignment.mat: "chrom", 12 chromatograms of the same five peaks, each shifted
by a few points.
"""
import os

import numpy as np
import scipy.io

HERE = os.path.dirname(os.path.abspath(__file__))
DATASET = os.path.join(HERE, "..", "..", "app", "dataset")
FIXTURES = os.path.join(HERE, "..", "data", "demo")

rng = np.random.default_rng(20261217)
QUANT = 2.0 ** -14


def quantise(a):
    return np.round(a / QUANT) * QUANT


def band(axis, centre, width):
    return np.exp(-0.5 * ((axis - centre) / width) ** 2)


# ---- cornNIR.mat ----
wl = np.arange(1100.0, 2498.0 + 1.0, 2.0)          # 700 points
n = 80
# four responses with plausible ranges
y = np.column_stack([
    rng.uniform(9.0, 11.0, n),    # response 1
    rng.uniform(3.0, 4.0, n),     # response 2
    rng.uniform(7.5, 10.0, n),    # response 3
    rng.uniform(62.0, 66.5, n),   # response 4
])
centres = [(1450.0, 40.0), (1930.0, 35.0), (1720.0, 25.0), (2310.0, 30.0)]
pure = np.vstack([band(wl, c, w) for c, w in centres])     # 4 x 700
yc = (y - y.mean(axis=0)) / y.std(axis=0)
base = 0.25 + 0.15 * (wl - 1100.0) / 1400.0
spectra = base + 0.3 * pure.sum(axis=0) + 0.05 * yc @ pure
offset = rng.normal(0.0, 0.02, (n, 1))
slope = rng.normal(1.0, 0.03, (n, 1))
m5 = offset + slope * spectra + rng.normal(0.0, 2e-4, spectra.shape)
# the second instrument: another baseline and a slightly broader response
mp5 = 0.04 + 0.97 * m5 + 0.01 * (wl - 1100.0) / 1400.0 + rng.normal(0.0, 2e-4, spectra.shape)

os.makedirs(DATASET, exist_ok=True)
scipy.io.savemat(os.path.join(DATASET, "cornNIR.mat"), {
    "m5specNIR": quantise(m5).T,
    "mp5specNIR": quantise(mp5).T,
    "propvalsY": np.round(y, 3).T,
    "WL": wl.reshape(-1, 1),
}, do_compression=True)

# ---- Alignment.mat ----
t = np.arange(500.0)
peaks = [(60.0, 4.0, 1.0), (140.0, 5.0, 0.6), (230.0, 3.0, 1.4), (330.0, 6.0, 0.8), (420.0, 4.0, 1.1)]
chrom = []
for i in range(12):
    shift = rng.integers(-6, 7)
    stretch = 1.0 + rng.normal(0.0, 0.005)
    tt = t * stretch + shift
    c = sum(h * band(tt, p, w) for p, w, h in peaks)
    chrom.append(c + rng.normal(0.0, 2e-3, t.size))
chrom = quantise(np.array(chrom))
scipy.io.savemat(os.path.join(DATASET, "Alignment.mat"), {"chrom": chrom.T}, do_compression=True)

# ---- test fixtures ----
# Three samples by seven variables; response 1 is 1, 2, 3, so the middle sample
# equals the mean (class 0). "m6specNIR" is a decoy the second corn set must not read.
os.makedirs(os.path.join(FIXTURES, "small"), exist_ok=True)
small_m5 = np.arange(21.0).reshape(3, 7) / 4.0
small_mp5 = 100.0 + small_m5
small_y = np.array([[1.0, 5.0], [2.0, 6.0], [3.0, 7.5]])
small_wl = np.arange(1100.0, 1114.0, 2.0)
scipy.io.savemat(os.path.join(FIXTURES, "small", "cornNIR.mat"), {
    "m5specNIR": small_m5.T,
    "mp5specNIR": small_mp5.T,
    "m6specNIR": -small_m5.T,
    "propvalsY": small_y.T,
    "WL": small_wl.reshape(-1, 1),
})
# The same without the wavelength axis.
os.makedirs(os.path.join(FIXTURES, "noaxis"), exist_ok=True)
scipy.io.savemat(os.path.join(FIXTURES, "noaxis", "cornNIR.mat"), {
    "m5specNIR": small_m5.T,
    "mp5specNIR": small_mp5.T,
    "propvalsY": small_y.T,
})
