# Generates the PCA-MD reference fixtures under tests/data/pcamd/ from R's
# iris data (150 x 4, species as classes 1..3), mean-centred, sample i
# (zero-based) in fold i mod 5, 3 components.
# Run once from the repository root:  Rscript tests/reference/pcamd_iris.R
# The tests read the stored files; they never run R.
X <- as.matrix(iris[, 1:4]); dimnames(X) <- NULL
y <- as.integer(iris$Species)
n <- nrow(X); A <- 3
fold <- (seq_len(n) - 1) %% 5

out <- "tests/data/pcamd"
dir.create(out, showWarnings = FALSE, recursive = TRUE)
put <- function(m, name) {
  m <- as.matrix(m)
  txt <- matrix(sprintf("%.17g", m), nrow(m), ncol(m))
  write.table(txt, file.path(out, name), quote = FALSE, row.names = FALSE, col.names = FALSE)
}

# Distance of the rows of S (k columns) to every class of the training scores
# T with labels lab: Mahalanobis distance with the class covariance, divided
# by (n_k - 1), i.e. the quadratic form with the inverse scatter matrix.
distances <- function(S, T, lab) {
  cls <- sort(unique(lab))
  sapply(cls, function(c) {
    Tc <- T[lab == c, , drop = FALSE]
    mahalanobis(S, colMeans(Tc), cov(Tc)) / (nrow(Tc) - 1)
  })
}
assign <- function(D, cls) cls[apply(D, 1, which.min)]

fit <- prcomp(X, center = TRUE, scale. = FALSE)
T <- fit$x[, 1:A]
YP <- matrix(0, n, A); err <- numeric(A)
for (k in 1:A) {
  D <- distances(T[, 1:k, drop = FALSE], T[, 1:k, drop = FALSE], y)
  if (k == A) put(D, "ref_distances_pc3.txt")
  if (k == 1) put(D, "ref_distances_pc1.txt")
  YP[, k] <- assign(D, sort(unique(y)))
  err[k] <- mean(YP[, k] != y)
}

YV <- matrix(0, n, A)
for (f in sort(unique(fold))) {
  tr <- fold != f; te <- fold == f
  ff <- prcomp(X[tr, ], center = TRUE, scale. = FALSE)
  Ttr <- ff$x[, 1:A]
  Tte <- sweep(X[te, , drop = FALSE], 2, colMeans(X[tr, ]), "-") %*% ff$rotation[, 1:A]
  for (k in 1:A) {
    D <- distances(Tte[, 1:k, drop = FALSE], Ttr[, 1:k, drop = FALSE], y[tr])
    YV[te, k] <- assign(D, sort(unique(y[tr])))
  }
}
errV <- colMeans(YV != y)

put(X, "iris_X.txt")
put(y, "iris_class.txt")
put(YP, "ref_ypredicted.txt")
put(YV, "ref_ypredicted_cv.txt")
put(err, "ref_error.txt")
put(errV, "ref_error_cv.txt")
put(which.min(errV), "ref_optlv.txt")
