# Generates the PCA-MD new-sample references under tests/data/pcamd/ from R's
# iris data (species as classes 1..3): the model is trained on the samples i
# (zero-based) with i mod 5 != 0, mean-centred, 3 components; the samples
# with i mod 5 == 0 are the new data. Distances as in pcamd_iris.R.
# Run once from the repository root:  Rscript tests/reference/pcamd_iris_newdata.R
# The tests read the stored files; they never run R.
X <- as.matrix(iris[, 1:4]); dimnames(X) <- NULL
y <- as.integer(iris$Species)
n <- nrow(X); A <- 3
isNew <- ((seq_len(n) - 1) %% 5) == 0

out <- "tests/data/pcamd"
dir.create(out, showWarnings = FALSE, recursive = TRUE)
put <- function(m, name) {
  m <- as.matrix(m)
  txt <- matrix(sprintf("%.17g", m), nrow(m), ncol(m))
  write.table(txt, file.path(out, name), quote = FALSE, row.names = FALSE, col.names = FALSE)
}

distances <- function(S, T, lab) {
  cls <- sort(unique(lab))
  sapply(cls, function(c) {
    Tc <- T[lab == c, , drop = FALSE]
    mahalanobis(S, colMeans(Tc), cov(Tc)) / (nrow(Tc) - 1)
  })
}

fit <- prcomp(X[!isNew, ], center = TRUE, scale. = FALSE)
Ttr <- fit$x[, 1:A]
Tnew <- sweep(X[isNew, , drop = FALSE], 2, colMeans(X[!isNew, ]), "-") %*% fit$rotation[, 1:A]
ytr <- y[!isNew]; ynew <- y[isNew]
cls <- sort(unique(ytr))

m <- sum(isNew)
YP <- matrix(0, m, A); D <- NULL; err <- numeric(A)
for (k in 1:A) {
  Dk <- distances(Tnew[, 1:k, drop = FALSE], Ttr[, 1:k, drop = FALSE], ytr)
  D <- cbind(D, Dk)                       # k-major: all classes for k, then k + 1
  YP[, k] <- cls[apply(Dk, 1, which.min)]
  err[k] <- mean(YP[, k] != ynew)
}

put(YP, "new_ypredicted.txt")
put(D, "new_distances.txt")
put(err, "new_error.txt")
