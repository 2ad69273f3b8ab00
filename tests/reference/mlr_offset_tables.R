# Reference values of MLR against R's lm on tables whose columns sit far
# from zero beside a small spread, so that their centred values hold 7 to 8
# digits: a 120 x 40 table of 1e6 + 0.01 randn with y on every column
# ("spread"), and a 50 x 4 table whose first column is 1e6 + 1e-3 randn
# ("thin"). The fits are lm on the centred columns: with the intercept
# lm(y ~ Xc), without it lm(y ~ 0 + Xc), Xc = X less its column means
# (lm(y ~ X) on the raw columns drops them by its QR tolerance, which it
# takes on the uncentred columns). Files as tests/reference/mlr_lm_tables.R
# writes them, in tests/data/mlr/lm/<table>_*.txt; then
# tests/reference/mlr_offset_tables.py adds numpy's and scikit-learn's fits
# of the same tables. Run once from the repository root:
#   Rscript tests/reference/mlr_offset_tables.R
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
centred <- function(X, centre = colMeans(X)) sweep(X, 2, centre)

reference <- function(name, X, y, Xnew, folds) {
  put(X, paste0(name, "_X.txt")); put(y, paste0(name, "_y.txt")); put(Xnew, paste0(name, "_Xnew.txt"))
  put(folds, paste0(name, "_folds.txt"))
  p <- ncol(X)
  for (intercept in c(TRUE, FALSE)) {
    case <- paste0(name, if (intercept) "_ic" else "_noic")
    centre <- colMeans(X)
    Xc <- centred(X, centre)
    fit <- if (intercept) lm(y ~ Xc) else lm(y ~ 0 + Xc)
    s <- summary(fit)
    first <- if (intercept) 1 else 0
    slopes <- coef(fit)[first + seq_len(p)]
    tval <- rep(NA, p); pval <- rep(NA, p)
    kept <- !is.na(slopes)
    tval[kept] <- s$coefficients[first + seq_len(sum(kept)), "t value"]
    pval[kept] <- s$coefficients[first + seq_len(sum(kept)), "Pr(>|t|)"]
    f <- s$fstatistic
    # s, F, its degrees of freedom, the p value of F, the intercept at X = 0 (0 without).
    b0 <- if (intercept) coef(fit)[1] - sum(centre * applied(fit)[-1]) else 0
    put(t(c(s$sigma, f["value"], f["numdf"], f["dendf"],
            pf(f["value"], f["numdf"], f["dendf"], lower.tail = FALSE), b0)), paste0(case, "_stats.txt"))
    put(cbind(slopes, tval, pval), paste0(case, "_slopes.txt"))
    cv <- numeric(length(y))
    for (k in unique(folds)) {
      test <- folds == k
      m <- colMeans(X[!test, , drop = FALSE])
      Xt <- centred(X[!test, , drop = FALSE], m)
      b <- applied(if (intercept) lm(y[!test] ~ Xt) else lm(y[!test] ~ 0 + Xt))
      Xl <- centred(X[test, , drop = FALSE], m)
      cv[test] <- if (intercept) cbind(1, Xl) %*% b else Xl %*% b
    }
    put(cbind(hatvalues(fit), fitted(fit), cv), paste0(case, "_rows.txt"))
    b <- applied(fit)
    Xn <- centred(Xnew, centre)
    pred <- if (intercept) cbind(1, Xn) %*% b else Xn %*% b
    put(pred, paste0(case, "_new.txt"))
  }
}

cyclic <- function(n, k) (0:(n - 1)) %% k

# 1e6 + 0.01 randn, 120 x 40, y on every column: RMSE of the mean about 3.4,
# of the fit about 0.25.
set.seed(169)
n <- 120
spreadTable <- function(n) 1e6 + 0.01 * matrix(rnorm(n * 40), n, 40)
X <- spreadTable(n)
y <- 3 + ((X - 1e6) / 0.01) %*% rnorm(40, sd = 0.55) + 0.3 * rnorm(n)
reference("spread", X, y, spreadTable(3), cyclic(n, 10))

# A column 1e6 + 1e-3 randn beside three randn columns; y follows it with a
# slope of about 1000.
set.seed(1691)
n <- 50
thinTable <- function(n) cbind(1e6 + 1e-3 * rnorm(n), matrix(rnorm(n * 3), n, 3))
X <- thinTable(n)
y <- 1000 * (X[, 1] - 1e6) + X[, 2] - 0.5 * X[, 4] + 0.3 * rnorm(n)
reference("thin", X, y, thinTable(3), cyclic(n, 5))
