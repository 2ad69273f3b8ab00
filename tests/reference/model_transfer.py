#!/usr/bin/python3
"""Reference transfers for the CCA and PDS tests, from the textbook formulas.

Writes tests/data/transfer/: cca_master.txt, cca_slave.txt, cca_pFM.txt (a
random but well-conditioned pair: 30 samples, 6 master and 8 slave variables),
and pds_master.txt (gasoline: 30 samples, every 4th wavelength), pds_slave.txt
(the same spectra broadened, shifted by one variable, scaled and offset),
pds_pFM.txt, pds_abc.txt, pds_rank.txt for window 5, at most 3 components,
tolerance 1e-6 and background correction. Run once; the tests read the files.
"""
import os
import numpy as np

here = os.path.dirname(os.path.abspath(__file__))
out = os.path.join(here, "..", "data", "transfer")
os.makedirs(out, exist_ok=True)


def save(name, m):
    np.savetxt(os.path.join(out, name), np.atleast_2d(m), fmt="%.17g")


# --- CCA ----------------------------------------------------------------------
rng = np.random.default_rng(112)
latent = rng.normal(size=(30, 6))
M = latent @ rng.normal(size=(6, 6)) + 0.3 * rng.normal(size=(30, 6))
S = latent @ rng.normal(size=(6, 8)) + 0.3 * rng.normal(size=(30, 8))
p, q = M.shape[1], S.shape[1]
C = np.cov(np.vstack([M.T, S.T]))  # variables as rows, n - 1 divisor
Cxx, Cyy, Cxy = C[:p, :p], C[p:, p:], C[:p, p:]
Kx = np.linalg.inv(Cxx + 1e-8 * np.eye(p))
Ky = np.linalg.inv(Cyy + 1e-8 * np.eye(q))
A = Kx @ Cxy @ Ky @ Cxy.T
lam, V = np.linalg.eig(A)
lam, V = lam.real, V.real
order = np.argsort(-lam)
assert np.all(np.diff(lam[order]) < -1e-6), "eigenvalues must be distinct"
V = V[:, order]
W = Ky @ Cxy.T @ V
W = W / np.linalg.norm(W, axis=0)
Tx, Ty = M @ V, S @ W
B = np.linalg.pinv(Ty) @ Tx
R = np.linalg.pinv(Tx) @ M
save("cca_master.txt", M)
save("cca_slave.txt", S)
save("cca_pFM.txt", W @ B @ R)

# --- PDS ----------------------------------------------------------------------
X = np.loadtxt(os.path.join(here, "..", "data", "pls", "gasoline_X.txt"))
master = X[:30, ::4]
padded = np.pad(master, ((0, 0), (1, 1)), mode="edge")
broad = 0.25 * padded[:, :-2] + 0.5 * padded[:, 1:-1] + 0.25 * padded[:, 2:]
shifted = np.hstack([broad[:, :1], broad[:, :-1]])
slave = 1.05 * shifted + 0.02

window, maxpc, tol = 5, 3, 1e-6
h = window // 2
n, nv = master.shape
mM, mS = master.mean(axis=0), slave.mean(axis=0)
Ym, Ys = master - mM, slave - mS
F = np.zeros((2 * h + 1, nv))
abc = np.zeros(nv)
rank = np.zeros(nv, dtype=int)
for j in range(nv):
    s0, e0 = max(0, j - h), min(j + h, nv - 1)
    Z = Ys[:, s0:e0 + 1]
    U, s, Vt = np.linalg.svd(Z, full_matrices=True)
    ratios = (s / s[0]) ** 2 if s[0] > 0 else np.zeros_like(s)
    r = min(int(np.sum(ratios > tol)), maxpc)
    rank[j] = r
    b = np.zeros(Z.shape[1])
    if r > 0:
        T = U[:, :r] * s[:r]
        P = Vt[:r].T
        b = P @ np.linalg.inv(T.T @ T) @ T.T @ Ym[:, j]
    F[:len(b), j] = b
    abc[j] = mM[j] - mS[s0:e0 + 1] @ b
save("pds_master.txt", master)
save("pds_slave.txt", slave)
save("pds_pFM.txt", F)
np.savetxt(os.path.join(out, "pds_abc.txt"), abc, fmt="%.17g")
np.savetxt(os.path.join(out, "pds_rank.txt"), rank, fmt="%d")
