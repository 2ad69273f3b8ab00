"""Stepwise MLR fixture for columns far from zero: a 40 x 10 table whose
columns 0-4 are randn, column 5 is 1e6 + 0.01 randn (its centred values hold
eight digits) and columns 6-9 are 1e6 give or take two units of its last
place (centred, nothing but rounding), y on columns 0, 2 and 5. The
selection is that of the stepping of stepwise_mlr_centring.py (mean
centring, no scaling, alpha 0.1) on columns 0-5: the columns of rounding
are constant and take no part. numpy and scipy only. Run once from the
repository root:
  /usr/bin/python3 tests/reference/stepwise_mlr_rounding.py
Writes tests/data/varsel/stepmlr_rounding_X.txt, stepmlr_rounding_y.txt and
stepmlr_rounding_selection.txt (0-based)."""
import os
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import stepwise_mlr_centring as ref  # noqa: E402

ref.ALPHA = 0.1
SEED = int(sys.argv[1]) if len(sys.argv) > 1 else 178
rng = np.random.default_rng(SEED)
n = 40
Z = rng.normal(size=(n, 6))
X = np.empty((n, 10))
X[:, :5] = Z[:, :5]
X[:, 5] = 1e6 + 0.01 * Z[:, 5]
X[:, 6:] = 1e6 + rng.integers(-2, 3, size=(n, 4)) * np.spacing(1e6)
y = Z[:, 0] - 0.7 * Z[:, 2] + 0.6 * Z[:, 5] + 0.8 * rng.normal(size=n)
selection = ref.stepwise(X[:, :6], y, "mean", "none")
everything = ref.stepwise(X, y, "mean", "none")
np.savetxt(ref.OUT + "stepmlr_rounding_X.txt", X, fmt="%.17g")
np.savetxt(ref.OUT + "stepmlr_rounding_y.txt", y.reshape(-1, 1), fmt="%.17g")
np.savetxt(ref.OUT + "stepmlr_rounding_selection.txt", np.array(selection).reshape(1, -1), fmt="%d")
print("selection", selection, "; stepping on the columns of rounding too:", everything)
