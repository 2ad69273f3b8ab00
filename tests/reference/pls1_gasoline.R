# Generates the PLS1 reference fixtures under tests/data/pls/ from the
# gasoline NIR data shipped with the R package 'pls' (Debian: r-cran-pls).
# Run once from the repository root:  Rscript tests/reference/pls1_gasoline.R
# The tests read the stored files; they never run R.
suppressMessages(library(pls))
data(gasoline)

out <- "tests/data/pls"
dir.create(out, showWarnings = FALSE, recursive = TRUE)
put <- function(m, name) {
  m <- as.matrix(m)
  txt <- matrix(sprintf("%.15g", m), nrow(m), ncol(m))
  write.table(txt, file.path(out, name), quote = FALSE, row.names = FALSE, col.names = FALSE)
}

X <- unclass(gasoline$NIR)
dimnames(X) <- NULL
y <- gasoline$octane
n <- nrow(X); p <- ncol(X); A <- 10

put(X, "gasoline_X.txt")
put(y, "gasoline_y.txt")

fit <- plsr(y ~ X, ncomp = A, method = "oscorespls", scale = FALSE, center = TRUE)

# Raw-data-unit coefficients, one row per component count, intercept last.
cf <- coef(fit, ncomp = 1:A, intercept = TRUE)[, 1, ]      # (p + 1) x A, intercept first
put(t(rbind(cf[-1, , drop = FALSE], cf[1, ])), "ref_coef.txt")
put(unclass(scores(fit)), "ref_scores.txt")                  # n x A
put(unclass(loading.weights(fit)), "ref_weights.txt")        # p x A
put(unclass(loadings(fit)), "ref_loadings.txt")              # p x A
put(t(unclass(Yloadings(fit))), "ref_yloadings.txt")         # A x 1
put(unclass(Yscores(fit)), "ref_yresiduals_before.txt")      # n x A, y residual before each component
put(fit$fitted.values[, 1, ], "ref_fitted.txt")              # n x A

# Standard VIP: component weights are the y sums of squares they explain.
W <- unclass(loading.weights(fit)); Tm <- unclass(scores(fit))
ssy <- as.vector(Yloadings(fit))^2 * colSums(Tm^2)
vip <- t(sapply(1:A, function(a)
  sqrt(p * as.vector(W[, 1:a, drop = FALSE]^2 %*% ssy[1:a]) / sum(ssy[1:a]))))
put(vip, "ref_vip.txt")                                      # A x p

# Cross-validation on fixed folds (0-based fold label of every sample).
folds <- list(loo = 0:(n - 1),
              contiguous = rep(0:9, each = n / 10),
              interleaved = rep(0:9, times = n / 10))
rmsecv <- NULL
for (nm in names(folds)) {
  lab <- folds[[nm]]
  seg <- lapply(sort(unique(lab)), function(k) which(lab == k))
  cv <- plsr(y ~ X, ncomp = A, method = "oscorespls", scale = FALSE,
             validation = "CV", segments = seg)
  put(cv$validation$pred[, 1, ], paste0("ref_cvpred_", nm, ".txt"))  # n x A
  rmsecv <- rbind(rmsecv, sqrt(colMeans((cv$validation$pred[, 1, ] - y)^2)))
  put(lab, paste0("cvindex_", nm, ".txt"))
}
put(rmsecv, "ref_rmsecv.txt")                                # 3 x A: loo, contiguous, interleaved

# Interleaved labels applied to the samples in ascending order of y (ties in
# input order): sample order(y)[i] gets label (i - 1) mod 10.
lab <- integer(n)
lab[order(y)] <- rep(0:9, times = n / 10)
seg <- lapply(0:9, function(k) which(lab == k))
cv <- plsr(y ~ X, ncomp = A, method = "oscorespls", scale = FALSE, validation = "CV", segments = seg)
put(cv$validation$pred[, 1, ], "ref_cvpred_sorted.txt")     # n x A

# Hotelling T2 limits at six levels for 1..A components (6 x A), for the two
# limit factors: a (n^2 - 1) / (n (n - a)) and a dof / (n - a), dof = min(n, p) - 1.
lev <- c(0.999, 0.995, 0.99, 0.95, 0.9, 0.75)
dof <- min(n, p) - 1
put(sapply(1:A, function(a) a * (n^2 - 1) / (n * (n - a)) * qf(lev, a, n - a)), "ref_t2limits_samples.txt")
put(sapply(1:A, function(a) a * dof / (n - a) * qf(lev, a, n - a)), "ref_t2limits_dof.txt")
