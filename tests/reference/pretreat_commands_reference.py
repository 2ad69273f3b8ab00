"""Reference values for the model-carrying and resampling pretreatment
commands, computed with numpy. Run once:
    /usr/bin/python3 pretreat_commands_reference.py ../data/pretreat
Reads gasoline_x.txt written by make_pretreat_fixtures.sh."""
import sys
import numpy as np

out = sys.argv[1]
X = np.loadtxt(out + "/gasoline_x.txt")


def save(name, a):
    np.savetxt(out + "/" + name, np.atleast_2d(a), fmt="%.17g")


# Calibration: the first 14 samples; validation: the last 6.
cal, val = X[:14], X[14:]

# Full MSC fitted on the calibration samples, applied to the validation ones:
# each spectrum regressed on the calibration mean spectrum.
r = cal.mean(axis=0)


def msc(block):
    fits = np.array([np.polyfit(r, x, 1) for x in block])  # slope, intercept
    return (block - fits[:, [1]]) / fits[:, [0]]


cal_msc, val_msc = msc(cal), msc(val)
# Centring by the calibration means, scaling by the calibration standard
# deviations (n - 1).
mean = cal_msc.mean(axis=0)
sd = cal_msc.std(axis=0, ddof=1)
save("cmd_msc_cs_val.txt", (val_msc - mean) / sd)
save("cmd_msc_cs_cal.txt", (cal_msc - mean) / sd)

# Linear interpolation of three spectra on a 700-point axis
# a_j = 1100 + 1.3 j, y_ij = sin(a_j / 37) + (i + 1) * a_j / 1000.
a = 1100.0 + 1.3 * np.arange(700)
Y3 = np.array([np.sin(a / 37.0) + (i + 1) * a / 1000.0 for i in range(3)])
inside = np.linspace(1100.0, 2000.0, 901)
save("cmd_interp_inside.txt", np.array([np.interp(inside, a, y) for y in Y3]))


def extrapolated(xq, y):
    v = np.interp(xq, a, y)
    lo, hi = xq < a[0], xq > a[-1]
    v[lo] = y[0] + (xq[lo] - a[0]) * (y[1] - y[0]) / (a[1] - a[0])
    v[hi] = y[-1] + (xq[hi] - a[-1]) * (y[-1] - y[-2]) / (a[-1] - a[-2])
    return v


wide = np.linspace(1050.0, 2050.0, 501)
save("cmd_interp_wide.txt", np.array([extrapolated(wide, y) for y in Y3]))
