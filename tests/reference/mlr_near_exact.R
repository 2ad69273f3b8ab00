# Reference values of the coefficient tests of near exact fits against R's
# lm: y = 1 + x0 + 0.5 x1 + sigma (0.8 x3 + e) on 40 x 4, x2 of no effect,
# for sigma from 1e-6 down to 1e-12 of y's spread, the same draws at every
# level (so that, in exact arithmetic, every t but those of x0 and x1 is the
# same at each level); and the straight line y = 2 + 3 x + sigma e and the
# parabola y = 1 - x + 0.5 x^2 + sigma e on 30 points at the same levels,
# with one more level of sigma 0.2, where the slope's p value is about
# 1e-22 (as 1 - cdf it is 0).
# For each level it writes s, the t and p values of the slopes and the t
# density dt(|t|, df) beside each (the tests bound a p value's rounding by
# it), of lm(y ~ X) (of lm(y ~ x) and lm(y ~ x + I(x^2)) for the curves,
# the intercept's test first); for the stepwise selection (alpha 0.05) the
# critical t of the model of all four columns and the t values of x2 in it
# and of x3 in the model of x0, x1 and x3.
# Writes tests/data/mlr/lm/nearexact_*.txt. Run once from the repository root:
#   Rscript tests/reference/mlr_near_exact.R
# The tests read the stored files; they never run R.
out <- "tests/data/mlr/lm"
dir.create(out, showWarnings = FALSE, recursive = TRUE)
put <- function(m, name) {
  m <- as.matrix(m)
  txt <- matrix(ifelse(is.na(m), "nan", sprintf("%.17g", m)), nrow(m), ncol(m))
  write.table(txt, file.path(out, name), quote = FALSE, row.names = FALSE, col.names = FALSE)
}

tests <- function(fit, slopes) {
  s <- summary(fit)
  cf <- s$coefficients
  tv <- cf[slopes, "t value"]
  c(s$sigma, tv, cf[slopes, "Pr(>|t|)"], dt(abs(tv), fit$df.residual))
}

set.seed(177)
n <- 40
X <- matrix(rnorm(n * 4), n, 4)
e <- rnorm(n)
signal <- 1 + X[, 1] + 0.5 * X[, 2]
levels <- c(1e-6, 1e-8, 1e-9, 1e-10, 1e-12) * sd(signal)
Y <- sapply(levels, function(sigma) signal + sigma * (0.8 * X[, 4] + e))
put(X, "nearexact_X.txt")
put(Y, "nearexact_y.txt")
put(t(apply(Y, 2, function(y) tests(lm(y ~ X), 2:5))), "nearexact_lm.txt")
put(t(apply(Y, 2, function(y) {
  full <- summary(lm(y ~ X))$coefficients
  kept <- summary(lm(y ~ X[, c(1, 2, 4)]))$coefficients
  c(qt(1 - 0.05 / 2, n - 4 - 1), full[4, "t value"], kept[4, "t value"])
})), "nearexact_stepwise.txt")

m <- 30
x <- seq(0.5, 15, length.out = m)
u <- rnorm(m)
curves <- list(line = 2 + 3 * x, parabola = 1 - x + 0.5 * x^2)
spread <- c(levels / sd(signal), 0.2)
for (name in names(curves)) {
  base <- curves[[name]]
  ys <- sapply(spread, function(sigma) base + sigma * sd(base) * u)
  put(cbind(x, ys), paste0("nearexact_", name, ".txt"))
  terms <- if (name == "line") 1 else 2
  put(t(apply(ys, 2, function(y) {
    fit <- if (terms == 1) lm(y ~ x) else lm(y ~ x + I(x^2))
    tests(fit, seq_len(terms + 1))
  })), paste0("nearexact_", name, "_lm.txt"))
}
