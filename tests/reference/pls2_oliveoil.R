# Generates the multi-response PLS reference fixtures under tests/data/pls2/
# from the olive-oil data shipped with the R package 'pls' (Debian: r-cran-pls):
# 16 oils, 5 chemical measurements as X, 6 sensory scores as Y.
# Run once from the repository root:  Rscript tests/reference/pls2_oliveoil.R
# The tests read the stored files; they never run R.
suppressMessages(library(pls))
data(oliveoil)

out <- "tests/data/pls2"
dir.create(out, showWarnings = FALSE, recursive = TRUE)
put <- function(m, name) {
  m <- as.matrix(m)
  txt <- matrix(sprintf("%.15g", m), nrow(m), ncol(m))
  write.table(txt, file.path(out, name), quote = FALSE, row.names = FALSE, col.names = FALSE)
}
# n x m x A array as n x (m * A): slice a occupies columns (a - 1) m + 1 .. a m.
flat <- function(a) matrix(a, dim(a)[1], dim(a)[2] * dim(a)[3])

X <- unclass(oliveoil$chemical); dimnames(X) <- NULL
Y <- unclass(oliveoil$sensory);  dimnames(Y) <- NULL
n <- nrow(X); p <- ncol(X); m <- ncol(Y); A <- 4
put(X, "oliveoil_X.txt")
put(Y, "oliveoil_Y.txt")

for (sc in c(FALSE, TRUE)) {
  tag <- if (sc) "auto" else "mean"
  fit <- plsr(Y ~ X, ncomp = A, method = "oscorespls", scale = sc, center = TRUE)
  put(unclass(scores(fit)), paste0(tag, "_scores.txt"))            # n x A
  put(unclass(loadings(fit)), paste0(tag, "_loadings.txt"))        # p x A
  put(unclass(loading.weights(fit)), paste0(tag, "_weights.txt"))  # p x A
  put(unclass(fit$projection), paste0(tag, "_wstar.txt"))          # p x A
  put(flat(fit$fitted.values), paste0(tag, "_fitted.txt"))         # n x (m A)
  # Raw-unit coefficients with intercept, (p + 1) x m per component count,
  # intercept in the first row; coef() is on the scaled X when scale = TRUE,
  # so the slopes are divided by the scale and the intercept recomputed.
  cf <- array(0, c(p + 1, m, A))
  s <- if (sc) fit$scale else rep(1, p)
  for (a in 1:A) {
    b <- coef(fit, ncomp = a)[, , 1] / s
    cf[, , a] <- rbind(colMeans(Y) - colMeans(X) %*% b, b)
    stopifnot(max(abs(cbind(1, X) %*% cf[, , a] - fit$fitted.values[, , a])) < 1e-9)
  }
  put(matrix(cf, p + 1, m * A), paste0(tag, "_coef.txt"))          # (p + 1) x (m A)
  Xp <- scale(X, center = TRUE, scale = sc)
  r2x <- cumsum(colSums(scores(fit)^2) * colSums(loadings(fit)^2)) / sum(Xp^2)
  Yc <- scale(Y, center = TRUE, scale = FALSE)
  r2y <- sapply(1:A, function(a) 1 - sum(fit$residuals[, , a]^2) / sum(Yc^2))
  put(cbind(r2x, r2y), paste0(tag, "_r2.txt"))                      # A x 2
  put(explvar(fit), paste0(tag, "_explvar.txt"))

  # Cross-validation on given folds (0-based label of every sample).
  folds <- list(loo = 0:(n - 1), int4 = rep(0:3, times = n / 4))
  for (nm in names(folds)) {
    lab <- folds[[nm]]
    seg <- lapply(sort(unique(lab)), function(k) which(lab == k))
    cv <- plsr(Y ~ X, ncomp = A, method = "oscorespls", scale = sc, center = TRUE,
               validation = "CV", segments = seg)
    pred <- cv$validation$pred
    put(flat(pred), paste0(tag, "_cvpred_", nm, ".txt"))           # n x (m A)
    rmse <- t(sapply(1:A, function(a) sqrt(colMeans((pred[, , a] - Y)^2))))
    put(rmse, paste0(tag, "_rmsecv_", nm, ".txt"))                 # A x m
    if (!sc) put(lab, paste0("cvindex_", nm, ".txt"))
  }

  # Model on the first 12 oils, applied to the last 4.
  cal <- 1:12; new <- 13:16
  d <- data.frame(Y = I(Y), X = I(X))
  fit12 <- plsr(Y ~ X, data = d[cal, ], ncomp = A, method = "oscorespls", scale = sc)
  pr <- predict(fit12, newdata = d[new, ], ncomp = 1:A)
  put(flat(pr), paste0(tag, "_pred_new.txt"))                      # 4 x (m A)
}

# F quantiles of the T2 limits: rows are the levels, columns a = 1..A
# (n = 16), plus the same for n = 60 and a = 1..10.
lev <- c(0.999, 0.995, 0.99, 0.95, 0.9, 0.75)
put(sapply(1:A, function(a) qf(lev, a, n - a)), "fq_n16.txt")
put(sapply(1:10, function(a) qf(lev, a, 60 - a)), "fq_n60.txt")
