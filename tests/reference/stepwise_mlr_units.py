"""Stepwise MLR fixture for columns in different units: a 60 x 8 table of
randn columns, y on columns 0, 2, 5 and 6, and the selection of the
stepping of stepwise_mlr_centring.py (mean centring, no scaling, alpha
0.05) worked out on the columns as drawn. The table is written with
columns 1, 2, 5 and 6 in units 1e8, 1e-9, 1e9 and 1e-8 of the others: the
stepping's R2 and t tests do not change with a column's units, so its
selection is the same. numpy and scipy only. Run once from the repository
root:
  /usr/bin/python3 tests/reference/stepwise_mlr_units.py
Writes tests/data/varsel/stepmlr_units_X.txt, stepmlr_units_y.txt and
stepmlr_units_selection.txt (0-based)."""
import os
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from stepwise_mlr_centring import OUT, stepwise  # noqa: E402

rng = np.random.default_rng(165)
n, p = 60, 8
X = rng.normal(size=(n, p))
y = X[:, 0] - X[:, 2] + 0.5 * X[:, 5] + 0.3 * X[:, 6] + 0.5 * rng.normal(size=n)
selection = stepwise(X, y, "mean", "none")
units = np.array([1.0, 1e8, 1e-9, 1.0, 1.0, 1e9, 1e-8, 1.0])
np.savetxt(OUT + "stepmlr_units_X.txt", X * units, fmt="%.17g")
np.savetxt(OUT + "stepmlr_units_y.txt", y.reshape(-1, 1), fmt="%.17g")
np.savetxt(OUT + "stepmlr_units_selection.txt", np.array(selection).reshape(1, -1), fmt="%d")
print(selection)
