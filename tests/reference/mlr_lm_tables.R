# Reference values of MLR against R's lm on tables whose columns differ in
# units, copy one another, are exactly zero, sit on an offset or nearly
# copy one another, and on a table nearly as wide as it is long. For each table and each case (with
# the intercept: lm(y ~ X); without it, X centred on its column means:
# lm(y ~ 0 + Xc)) it writes the coefficients, t values and p values of the
# slopes (NaN where lm finds a column aliased), s, the F test with its
# degrees of freedom, the hat diagonal, the fitted values, the left-out
# predictions of lm refitted on each fold's training rows (centred on the
# training means without the intercept) and the predictions of new rows.
# Writes tests/data/mlr/lm/<table>_*.txt. Run once from the repository root:
#   Rscript tests/reference/mlr_lm_tables.R
# The tests read the stored files; they never run R.
out <- "tests/data/mlr/lm"
dir.create(out, showWarnings = FALSE, recursive = TRUE)
put <- function(m, name) {
  m <- as.matrix(m)
  txt <- matrix(ifelse(is.na(m), "nan", sprintf("%.17g", m)), nrow(m), ncol(m))
  write.table(txt, file.path(out, name), quote = FALSE, row.names = FALSE, col.names = FALSE)
}

# lm's coefficients with 0 for aliased columns: what predict.lm applies.
applied <- function(fit) { b <- coef(fit); b[is.na(b)] <- 0; b }

reference <- function(name, X, y, Xnew, folds) {
  put(X, paste0(name, "_X.txt")); put(y, paste0(name, "_y.txt")); put(Xnew, paste0(name, "_Xnew.txt"))
  put(folds, paste0(name, "_folds.txt"))
  p <- ncol(X)
  for (intercept in c(TRUE, FALSE)) {
    case <- paste0(name, if (intercept) "_ic" else "_noic")
    centre <- colMeans(X)
    Xc <- sweep(X, 2, centre)
    fit <- if (intercept) lm(y ~ X) else lm(y ~ 0 + Xc)
    s <- summary(fit)
    first <- if (intercept) 1 else 0
    slopes <- coef(fit)[first + seq_len(p)]
    tval <- rep(NA, p); pval <- rep(NA, p)
    kept <- !is.na(slopes)
    tval[kept] <- s$coefficients[first + seq_len(sum(kept)), "t value"]
    pval[kept] <- s$coefficients[first + seq_len(sum(kept)), "Pr(>|t|)"]
    f <- s$fstatistic
    # s, F, its degrees of freedom, the p value of F, the intercept (0 without).
    put(t(c(s$sigma, f["value"], f["numdf"], f["dendf"],
            pf(f["value"], f["numdf"], f["dendf"], lower.tail = FALSE),
            if (intercept) coef(fit)[1] else 0)), paste0(case, "_stats.txt"))
    put(cbind(slopes, tval, pval), paste0(case, "_slopes.txt"))
    cv <- numeric(length(y))
    for (k in unique(folds)) {
      test <- folds == k
      if (intercept) {
        b <- applied(lm(y[!test] ~ X[!test, , drop = FALSE]))
        cv[test] <- cbind(1, X[test, , drop = FALSE]) %*% b
      } else {
        m <- colMeans(X[!test, , drop = FALSE])
        b <- applied(lm(y[!test] ~ 0 + sweep(X[!test, , drop = FALSE], 2, m)))
        cv[test] <- sweep(X[test, , drop = FALSE], 2, m) %*% b
      }
    }
    put(cbind(hatvalues(fit), fitted(fit), cv), paste0(case, "_rows.txt"))
    b <- applied(fit)
    pred <- if (intercept) cbind(1, Xnew) %*% b else sweep(Xnew, 2, centre) %*% b
    put(pred, paste0(case, "_new.txt"))
  }
}

cyclic <- function(n, k) (0:(n - 1)) %% k

# Columns in different units: x2 in 1e-6 and x4 in 1e6 of the others.
set.seed(165)
n <- 70
X <- matrix(rnorm(n * 6), n, 6)
y <- 3 + X %*% c(0.8, -1.945, 0.5, 1.2, 0, -0.6) + 0.2 * rnorm(n)
Xnew <- matrix(rnorm(5 * 6), 5, 6)
units <- c(1, 1e-6, 1, 1e6, 1, 1)
reference("units", sweep(X, 2, units, "*"), y, sweep(Xnew, 2, units, "*"), 0:(n - 1))

# Collinear columns: x7 = x2 + x3 (rounded) and x8 = 1e6 x5 (other units).
set.seed(1651)
n <- 40
B <- matrix(rnorm(n * 6), n, 6)
collinear <- function(B) cbind(B, B[, 2] + B[, 3], 1e6 * B[, 5])
y <- 1 + B %*% c(1, 0.5, -1, 0.3, 2, 0) + 0.3 * rnorm(n)
reference("collinear", collinear(B), y, collinear(matrix(rnorm(4 * 6), 4, 6)), cyclic(n, 5))

# An offset column (1e4 + randn), an exactly zero column and one in 1e8.
set.seed(1652)
n <- 50
offsetTable <- function(n) {
  Z <- matrix(rnorm(n * 4), n, 4)
  cbind(1e4 + Z[, 1], Z[, 2], 0, Z[, 3], 1e8 * Z[, 4])
}
X <- offsetTable(n)
y <- -2 + 0.7 * (X[, 1] - 1e4) + X[, 2] - 0.5 * X[, 4] + 3e-8 * X[, 5] + 0.4 * rnorm(n)
reference("offset", X, y, offsetTable(3), cyclic(n, 5))

# Nearly as wide as long: 45 x 40, left out one at a time.
set.seed(1653)
n <- 45
X <- matrix(rnorm(n * 40), n, 40)
y <- 2 + X[, 1:5] %*% c(1, -1, 0.5, 2, -0.7) + 0.5 * rnorm(n)
reference("wide", X, y, matrix(rnorm(3 * 40), 3, 40), 0:(n - 1))

# Two columns correlated to 1 - 5e-9 (x3 = x2 + 1e-4 randn), x1 in 1e6:
# full rank, but their cross products too ill-conditioned to solve on.
set.seed(1654)
n <- 50
correlatedTable <- function(n) {
  Z <- matrix(rnorm(n * 4), n, 4)
  cbind(1e6 * Z[, 1], Z[, 2], Z[, 2] + 1e-4 * Z[, 3], Z[, 4])
}
X <- correlatedTable(n)
y <- 1 + 2e-6 * X[, 1] + X[, 2] - 0.5 * X[, 4] + 300 * (X[, 3] - X[, 2]) + 0.2 * rnorm(n)
reference("correlated", X, y, correlatedTable(3), cyclic(n, 5))
