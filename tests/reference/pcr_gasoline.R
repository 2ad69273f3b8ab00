# Generates the PCR reference fixtures under tests/data/pcr/ from the gasoline
# NIR data (tests/data/pls/) with the R package 'pls' (Debian: r-cran-pls).
# Run once from the repository root:  Rscript tests/reference/pcr_gasoline.R
# The tests read the stored files; they never run R.
suppressMessages(library(pls))

out <- "tests/data/pcr"
dir.create(out, showWarnings = FALSE, recursive = TRUE)
put <- function(m, name) {
  m <- as.matrix(m)
  txt <- matrix(sprintf("%.15g", m), nrow(m), ncol(m))
  write.table(txt, file.path(out, name), quote = FALSE, row.names = FALSE, col.names = FALSE)
}
X <- as.matrix(read.table("tests/data/pls/gasoline_X.txt")); dimnames(X) <- NULL
y <- read.table("tests/data/pls/gasoline_y.txt")[, 1]
n <- nrow(X); p <- ncol(X); A <- 10
segs <- function(lab) lapply(sort(unique(lab)), function(k) which(lab == k))
coefRows <- function(f, A) {            # A x (p + 1), intercept last
  cf <- coef(f, ncomp = 1:A, intercept = TRUE)[, 1, ]
  t(rbind(cf[-1, , drop = FALSE], cf[1, ]))
}

# Mean-centred fit on all samples.
fit <- pcr(y ~ X, ncomp = A, scale = FALSE, center = TRUE)
put(coefRows(fit, A), "ref_coef.txt")
put(fit$fitted.values[, 1, ], "ref_fitted.txt")               # n x A
put(unclass(scores(fit)), "ref_scores.txt")                   # n x A
put(unclass(loadings(fit)), "ref_loadings.txt")               # p x A

# Cross-validation on the fold files of the PLS tests.
for (nm in c("contiguous", "loo")) {
  lab <- read.table(paste0("tests/data/pls/cvindex_", nm, ".txt"))[, 1]
  cv <- pcr(y ~ X, ncomp = A, scale = FALSE, validation = "CV", segments = segs(lab))
  put(cv$validation$pred[, 1, ], paste0("ref_cvpred_", nm, ".txt"))
}

# Weighted data: variable weights w, response weight 2; R fits the weighted
# data, and the coefficients and predictions are scaled back to raw units.
w <- 0.5 + ((1:p) %% 7) / 7
Xw <- sweep(X, 2, w, "*"); yw <- 2 * y
lab <- read.table("tests/data/pls/cvindex_contiguous.txt")[, 1]
fw <- pcr(yw ~ Xw, ncomp = A, scale = FALSE, validation = "CV", segments = segs(lab))
cw <- coefRows(fw, A)
cw[, 1:p] <- sweep(cw[, 1:p], 2, w, "*")
put(cw / 2, "ref_coef_weighted.txt")
put(fw$fitted.values[, 1, ] / 2, "ref_fitted_weighted.txt")
put(fw$validation$pred[, 1, ] / 2, "ref_cvpred_weighted.txt")
put(w, "weights_x.txt")

# Model on samples 1..50 applied to 51..60.
f50 <- pcr(y[1:50] ~ X[1:50, ], ncomp = A, scale = FALSE)
pr <- sapply(1:A, function(a) X[51:60, ] %*% coef(f50, ncomp = a) + coef(f50, ncomp = a, intercept = TRUE)[1])
put(pr, "ref_predict_51_60.txt")                              # 10 x A

# Moving window: training RMSEP of a mean-centred PCR on each window of 11 of
# the first 101 variables, 5 components; row j - 5 for the window centred on
# variable j (0-based), j = 5 .. 95.
Xm <- X[, 1:101]
mw <- t(sapply(5:95, function(j) {
  W <- Xm[, (j - 5):(j + 5) + 1]
  f <- pcr(y ~ W, ncomp = 5, scale = FALSE)
  sqrt(colMeans((f$fitted.values[, 1, ] - y)^2))
}))
put(mw, "ref_mw_rmsef.txt")                                   # 91 x 5

# UVE: pretreated-space coefficients of a mean-centred PCR per contiguous
# fold, 5 components; mean and sample standard deviation over the 10 folds.
B <- array(0, c(5, p, 10))
for (k in 0:9) {
  tr <- which(lab != k)
  f <- pcr(y[tr] ~ X[tr, ], ncomp = 5, scale = FALSE)
  B[, , k + 1] <- t(coef(f, ncomp = 1:5)[, 1, ])
}
put(apply(B, c(1, 2), mean), "ref_uve_mean.txt")             # 5 x p
put(apply(B, c(1, 2), sd), "ref_uve_sd.txt")

# Moving window on synthetic data whose windows have well separated
# components (NIPALS with 100 iterations converges on them): 40 samples, 30
# variables from 4 latent factors, window 7, 4 components; row j - 3 for the
# window centred on variable j (0-based), j = 3 .. 26.
set.seed(37)
Tl <- matrix(rnorm(40 * 4), 40, 4) %*% diag(c(27, 9, 3, 1))
Pl <- qr.Q(qr(matrix(rnorm(30 * 4), 30, 4)))
Xs <- Tl %*% t(Pl) + 0.001 * matrix(rnorm(40 * 30), 40, 30) + 5
ys <- as.vector(Tl %*% c(0.2, -0.5, 1, 2)) + 0.05 * rnorm(40)
put(Xs, "mw_X.txt")
put(ys, "mw_y.txt")
put(t(sapply(3:26, function(j) {
  W <- Xs[, (j - 3):(j + 3) + 1]
  f <- pcr(ys ~ W, ncomp = 4, scale = FALSE)
  sqrt(colMeans((f$fitted.values[, 1, ] - ys)^2))
})), "ref_mw_synthetic.txt")                                  # 24 x 4
