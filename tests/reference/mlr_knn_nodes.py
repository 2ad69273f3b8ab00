#!/usr/bin/python3
# Reference fixtures of the MLR and KNN model nodes, run once from the
# repository root:  /usr/bin/python3 tests/reference/mlr_knn_nodes.py
#
# MLR: ordinary least squares with intercept (statsmodels OLS) of each of the
# six sensory responses of the olive-oil data (tests/data/pls2, from R's 'pls')
# on the five chemical measurements. Writes per response the ANOVA rows
# Model, Error, Total as SS, DOF, MS, F, p (NaN where a cell has no meaning),
# and the predictions of the samples 13..16 by the fit on samples 1..12.
#
# KNN: scikit-learn's KNeighborsClassifier (uniform votes, Euclidean) trained
# on the iris samples whose index is not a multiple of 5 (tests/data/pcamd),
# predicting the other 30 for k = 1..5. A prediction is marked comparable (1)
# only where neither the k-th distance ties with the next nor the vote ties.
import numpy as np
import statsmodels.api as sm
from sklearn.neighbors import KNeighborsClassifier

def put(path, a):
    np.savetxt(path, np.atleast_2d(a), fmt="%.17g")

X = np.loadtxt("tests/data/pls2/oliveoil_X.txt")
Y = np.loadtxt("tests/data/pls2/oliveoil_Y.txt")
rows = []
for j in range(Y.shape[1]):
    fit = sm.OLS(Y[:, j], sm.add_constant(X)).fit()
    rows.append([fit.ess, fit.df_model, fit.mse_model, fit.fvalue, fit.f_pvalue])
    rows.append([fit.ssr, fit.df_resid, fit.mse_resid, np.nan, np.nan])
    rows.append([fit.centered_tss, fit.df_model + fit.df_resid, fit.mse_total, np.nan, np.nan])
put("tests/data/mlr/oliveoil_anova.txt", np.array(rows))

held = []
for j in range(Y.shape[1]):
    fit = sm.OLS(Y[:12, j], sm.add_constant(X[:12])).fit()
    held.append(fit.predict(sm.add_constant(X[12:], has_constant="add")))
put("tests/data/mlr/oliveoil_heldout_pred.txt", np.array(held).T)

Xi = np.loadtxt("tests/data/pcamd/iris_X.txt")
ci = np.loadtxt("tests/data/pcamd/iris_class.txt").astype(int)
test = np.arange(150) % 5 == 0
Xtr, ctr, Xte = Xi[~test], ci[~test], Xi[test]
K = 5
pred = np.zeros((Xte.shape[0], K))
ok = np.zeros((Xte.shape[0], K))
d = np.sqrt(((Xte[:, None, :] - Xtr[None, :, :]) ** 2).sum(2))
order = np.argsort(d, axis=1, kind="stable")
for k in range(1, K + 1):
    pred[:, k - 1] = KNeighborsClassifier(n_neighbors=k, weights="uniform", metric="euclidean",
                                          algorithm="brute").fit(Xtr, ctr).predict(Xte)
    for i in range(Xte.shape[0]):
        ds = d[i, order[i]]
        distanceTie = np.isclose(ds[k - 1], ds[k], rtol=0, atol=1e-12)
        votes = np.bincount(ctr[order[i, :k]])
        voteTie = (votes == votes.max()).sum() > 1
        ok[i, k - 1] = 0 if (distanceTie or voteTie) else 1
put("tests/data/knn/iris_knn_pred.txt", pred)
put("tests/data/knn/iris_knn_comparable.txt", ok)
