#!/usr/bin/python3
"""Reference orders of the Kennard-Stone and SPXY sample selections (run once;
writes tests/data/partition/). Samples are rows; whitespace-separated text.

Kennard-Stone: start with the two samples farthest apart, then repeatedly take
the sample whose distance to its nearest selected sample is largest.
SPXY: the same on Dx / max(Dx) + Dy / max(Dy), Dy the distances of the
responses."""
import os
import numpy as np
from scipy.spatial.distance import cdist

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "partition")
os.makedirs(OUT, exist_ok=True)


def save(name, a, fmt="%.17g"):
    np.savetxt(os.path.join(OUT, name), np.atleast_2d(a), fmt=fmt)


def select(D):
    n = D.shape[0]
    i, j = np.unravel_index(np.argmax(np.triu(D, 1)), D.shape)
    order = [max(i, j), min(i, j)]
    rest = [k for k in range(n) if k not in order]
    while rest:
        nearest = D[np.ix_(order, rest)].min(axis=0)
        pick = rest[int(np.argmax(nearest))]
        order.append(pick)
        rest.remove(pick)
    return np.array(order)


rng = np.random.default_rng(77)
X = rng.normal(size=(30, 6))
y = rng.uniform(0, 10, size=(30, 1))
save("X.txt", X)
save("y.txt", y)

for name, metric in (("euclidean", "euclidean"), ("cityblock", "cityblock"), ("correlation", "correlation")):
    Dx = cdist(X, X, metric)
    save("ks_%s.txt" % name, select(Dx), fmt="%d")
    Dy = cdist(y, y, "euclidean")
    save("spxy_%s.txt" % name, select(Dx / Dx.max() + Dy / Dy.max()), fmt="%d")
