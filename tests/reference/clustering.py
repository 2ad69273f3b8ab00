#!/usr/bin/python3
"""Reference values for the clustering and nearest-neighbour tests (run once;
writes tests/data/clustering/). Samples are rows; whitespace-separated text."""
import os
import numpy as np
from scipy.cluster.hierarchy import linkage
from scipy.spatial.distance import pdist
from sklearn.cluster import KMeans
from sklearn.neighbors import KNeighborsClassifier

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "clustering")
os.makedirs(OUT, exist_ok=True)


def save(name, a, fmt="%.17g"):
    np.savetxt(os.path.join(OUT, name), np.atleast_2d(a), fmt=fmt)


# ---- Hierarchical clustering: 12 samples, 4 variables -----------------------
rng = np.random.default_rng(50)
X = rng.normal(size=(12, 4))
save("hca_X.txt", X)
n = X.shape[0]


def merges(Z):
    """Row s: height of merge s, then 0/1 membership of the n samples."""
    members = {i: {i} for i in range(n)}
    rows = []
    for s, (a, b, h, _) in enumerate(Z):
        m = members[int(a)] | members[int(b)]
        members[n + s] = m
        rows.append([h] + [1.0 if i in m else 0.0 for i in range(n)])
    return np.array(rows)


Xc = X - X.mean(axis=0)
VI = np.linalg.inv(Xc.T @ Xc)          # scatter matrix, not divided by n - 1
V = X.var(axis=0)                        # divisor n
w = np.array([2.0, 1.0, 0.5, 1.0])
cases = {
    # name: (linkage input, scipy method)
    "single_euclidean": (pdist(X, "euclidean"), "single"),
    "complete_cityblock": (pdist(X, "cityblock"), "complete"),
    "average_cosine": (pdist(X, "cosine"), "average"),
    "average_seuclidean": (pdist(X, "seuclidean", V=V), "average"),
    "complete_mahalanobis": (pdist(X, "mahalanobis", VI=VI), "complete"),
    "average_minkowski3": (pdist(X, "minkowski", p=3), "average"),
    "single_weighted_euclidean": (pdist(X * w, "euclidean"), "single"),
}
for name, (d, method) in cases.items():
    save("hca_%s.txt" % name, merges(linkage(d, method)))
# Raw observations for the centroid and Ward methods (Euclidean).
save("hca_centroid_euclidean.txt", merges(linkage(X, "centroid", metric="euclidean")))
ward = merges(linkage(X, "ward", metric="euclidean"))
ward[:, 0] = ward[:, 0] ** 2               # squared heights
save("hca_ward_squared.txt", ward)

# ---- K-means: 30 samples in 3 loose groups, poor starting centroids ---------
rng = np.random.default_rng(7)
K = np.vstack([rng.normal([0, 0, 0], 1.0, size=(10, 3)),
               rng.normal([3, 3, 0], 1.0, size=(10, 3)),
               rng.normal([0, 4, 3], 1.0, size=(10, 3))])
init = K[[0, 1, 2]].copy()                 # all three from the first group
km = KMeans(n_clusters=3, init=init, n_init=1, algorithm="lloyd", tol=0.0, max_iter=300).fit(K)
save("kmeans_X.txt", K)
save("kmeans_init.txt", init)
save("kmeans_labels.txt", km.labels_.reshape(-1, 1), fmt="%d")
save("kmeans_centres.txt", km.cluster_centers_)
save("kmeans_inertia.txt", np.array([[km.inertia_]]))

# ---- KNN: 30 training samples of 2 classes, 8 test samples ------------------
rng = np.random.default_rng(11)
T = rng.normal(size=(30, 3))
c = np.where(T[:, 0] + 0.5 * T[:, 1] + rng.normal(scale=0.7, size=30) > 0, 2, 1)
Q = rng.normal(size=(8, 3))
save("knn_train.txt", T)
save("knn_classes.txt", c.reshape(-1, 1), fmt="%d")
save("knn_test.txt", Q)
for name, weights, metric in [("uniform_euclidean", "uniform", "euclidean"),
                              ("distance_euclidean", "distance", "euclidean"),
                              ("uniform_cityblock", "uniform", "manhattan")]:
    dist, idx = KNeighborsClassifier(n_neighbors=5, algorithm="brute", metric=metric).fit(T, c).kneighbors(Q)
    save("knn_%s_neighbours.txt" % name, idx, fmt="%d")
    save("knn_%s_distances.txt" % name, dist)
    pred = [KNeighborsClassifier(n_neighbors=k, algorithm="brute", weights=weights, metric=metric)
            .fit(T, c).predict(Q) for k in (1, 3, 5)]
    save("knn_%s_predicted.txt" % name, np.array(pred).T, fmt="%d")
