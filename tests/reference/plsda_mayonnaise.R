# Generates the PLS-DA reference fixtures under tests/data/plsda/ from the
# mayonnaise NIR data shipped with the R package 'pls' (Debian: r-cran-pls):
# oil types 1 and 2 only, coded -1 and +1.
# Run once from the repository root:  Rscript tests/reference/plsda_mayonnaise.R
# The tests read the stored files; they never run R.
suppressMessages(library(pls))
data(mayonnaise)

out <- "tests/data/plsda"
dir.create(out, showWarnings = FALSE, recursive = TRUE)
put <- function(m, name) {
  m <- as.matrix(m)
  txt <- matrix(sprintf("%.15g", m), nrow(m), ncol(m))
  write.table(txt, file.path(out, name), quote = FALSE, row.names = FALSE, col.names = FALSE)
}

keep <- mayonnaise$oil.type %in% c(1, 2)
X <- unclass(mayonnaise$NIR)[keep, ]
dimnames(X) <- NULL
y <- ifelse(mayonnaise$oil.type[keep] == 1, -1, 1)
train <- as.integer(mayonnaise$train[keep])
n <- nrow(X); A <- 10

put(X, "mayo_X.txt")
put(y, "mayo_y.txt")
put(train, "mayo_train.txt")

fit <- plsr(y ~ X, ncomp = A, method = "oscorespls", scale = FALSE, center = TRUE)
put(unclass(scores(fit)), "ref_scores.txt")                  # n x A
put(unclass(fit$projection), "ref_wstar.txt")                # p x A
put(fit$fitted.values[, 1, ], "ref_fitted.txt")              # n x A

# Cross-validated predictions on fixed folds (0-based label of every sample).
folds <- list(loo = 0:(n - 1), interleaved = rep_len(0:9, n))
for (nm in names(folds)) {
  lab <- folds[[nm]]
  seg <- lapply(sort(unique(lab)), function(k) which(lab == k))
  cv <- plsr(y ~ X, ncomp = A, method = "oscorespls", scale = FALSE,
             validation = "CV", segments = seg)
  put(cv$validation$pred[, 1, ], paste0("ref_cvpred_", nm, ".txt"))  # n x A
  put(lab, paste0("cvindex_", nm, ".txt"))
}

# Model of the training samples applied to the others.
tr <- train == 1
ft <- plsr(y[tr] ~ X[tr, ], ncomp = A, method = "oscorespls", scale = FALSE, center = TRUE)
put(predict(ft, newdata = X[!tr, ], ncomp = 1:A)[, 1, ], "ref_predict_test.txt")  # n_test x A

# K-fold discriminant curve on the samples in input order (position i in
# fold i mod K), unit targets: PLS scores of each calibration part, then the
# least-squares discriminant of the augmented scores [T, 1], the rows of
# class -1 negated, on a vector of ones.
K <- 5; Amax <- 6
A <- min(n - ceiling(n / K) - 1, ncol(X) - 1, Amax)
fold <- (0:(n - 1)) %% K
pred <- matrix(0, n, A)
for (f in 0:(K - 1)) {
  cal <- which(fold != f); test <- which(fold == f)
  fc <- plsr(y[cal] ~ X[cal, ], ncomp = A, method = "oscorespls", scale = FALSE, center = TRUE)
  Tc <- unclass(scores(fc))
  Tt <- sweep(X[test, , drop = FALSE], 2, colMeans(X[cal, ])) %*% fc$projection
  for (j in 1:A) {
    Z <- cbind(Tc[, 1:j, drop = FALSE], 1) * sign(y[cal])
    d <- qr.solve(Z, rep(1, length(cal)))
    pred[test, j] <- cbind(Tt[, 1:j, drop = FALSE], 1) %*% d
  }
}
put(pred, "ref_ldacv_pred.txt")                              # n x A, input order
