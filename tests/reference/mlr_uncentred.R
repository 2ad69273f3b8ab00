# Reference values of MLR with an intercept on uncentred predictors: R's lm on
# the olive-oil chemical measurements (16 oils, 5 variables far from zero
# against their spread) and the 6 sensory scores, tests/data/pls2/oliveoil_*.
# Writes tests/data/mlr/uncentred_*.txt. Run once from the repository root:
#   Rscript tests/reference/mlr_uncentred.R
# The tests read the stored files; they never run R.
X <- as.matrix(read.table("tests/data/pls2/oliveoil_X.txt"))
Y <- as.matrix(read.table("tests/data/pls2/oliveoil_Y.txt"))
dimnames(X) <- NULL; dimnames(Y) <- NULL
out <- "tests/data/mlr"
put <- function(m, name) {
  m <- as.matrix(m)
  txt <- matrix(sprintf("%.17g", m), nrow(m), ncol(m))
  write.table(txt, file.path(out, name), quote = FALSE, row.names = FALSE, col.names = FALSE)
}
p <- ncol(X); m <- ncol(Y)
coef <- matrix(0, p + 1, m); tval <- matrix(0, m, p); pval <- matrix(0, m, p)
fval <- matrix(0, 1, m); pf <- matrix(0, 1, m)
for (j in 1:m) {
  fit <- lm(Y[, j] ~ X)
  s <- summary(fit)
  coef[, j] <- coef(fit)
  tval[j, ] <- s$coefficients[-1, "t value"]
  pval[j, ] <- s$coefficients[-1, "Pr(>|t|)"]
  fval[1, j] <- s$fstatistic["value"]
  pf[1, j] <- pf(s$fstatistic["value"], s$fstatistic["numdf"], s$fstatistic["dendf"], lower.tail = FALSE)
}
put(coef, "uncentred_coef.txt")   # (p + 1) x m, intercept first
put(tval, "uncentred_t.txt")      # m x p, slopes only
put(pval, "uncentred_p.txt")      # m x p
put(fval, "uncentred_F.txt")      # 1 x m
put(pf, "uncentred_pF.txt")       # 1 x m
put(hatvalues(lm(Y[, 1] ~ X)), "uncentred_hat.txt")  # n x 1
