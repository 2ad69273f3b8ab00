# Generates the PCA reference fixtures under tests/data/pca/ from the gasoline
# spectra stored in tests/data/pls/gasoline_X.txt (60 x 401), with prcomp.
# Run once from the repository root:  Rscript tests/reference/pca_gasoline.R
# The tests read the stored files; they never run R.
X <- as.matrix(read.table("tests/data/pls/gasoline_X.txt"))
dimnames(X) <- NULL
n <- nrow(X); p <- ncol(X); A <- 10

out <- "tests/data/pca"
dir.create(out, showWarnings = FALSE, recursive = TRUE)
put <- function(m, name) {
  m <- as.matrix(m)
  txt <- matrix(sprintf("%.17g", m), nrow(m), ncol(m))
  write.table(txt, file.path(out, name), quote = FALSE, row.names = FALSE, col.names = FALSE)
}

# Statistics of the samples Z (already centred and scaled) against a model
# with loadings R (p x A) and score standard deviations sdev, fitted on nfit
# samples: T2, leverage and Q residuals (sum of squared residuals, 0..A
# components), per-variable residual sums of squares (rows 0..A).
stats <- function(Z, R, sdev, nfit) {
  S <- Z %*% R
  t2 <- t(apply(sweep(S^2, 2, sdev^2, "/"), 1, cumsum))
  lev <- 1 / nfit + t(apply(sweep(S^2, 2, sdev^2 * (nfit - 1), "/"), 1, cumsum))
  q <- matrix(0, nrow(Z), A + 1); v <- matrix(0, A + 1, ncol(Z))
  for (a in 0:A) {
    E <- if (a == 0) Z else Z - S[, 1:a, drop = FALSE] %*% t(R[, 1:a, drop = FALSE])
    q[, a + 1] <- rowSums(E^2)
    v[a + 1, ] <- colSums(E^2)
  }
  list(scores = S, t2 = t2, lev = lev, q = q, v = v)
}

for (mode in c("mean", "auto")) {
  sc <- mode == "auto"
  fit <- prcomp(X, center = TRUE, scale. = sc)
  Z <- scale(X, center = TRUE, scale = sc)
  R <- fit$rotation[, 1:A]
  st <- stats(Z, R, fit$sdev[1:A], n)
  put(fit$x[, 1:A], paste0("ref_", mode, "_scores.txt"))            # n x A
  put(R, paste0("ref_", mode, "_loadings.txt"))                      # p x A
  put(fit$sdev[1:A], paste0("ref_", mode, "_sdev.txt"))              # A
  put(100 * cumsum(fit$sdev^2)[1:A] / sum(fit$sdev^2),
      paste0("ref_", mode, "_explained.txt"))                        # A, percent
  put(st$t2, paste0("ref_", mode, "_t2.txt"))                        # n x A
  put(st$lev, paste0("ref_", mode, "_leverage.txt"))                 # n x A
  put(st$q, paste0("ref_", mode, "_q.txt"))                          # n x (A + 1)

  # Ten contiguous folds of six samples: each fold is projected onto a
  # prcomp model of the other 54 samples, centred and scaled by them.
  lab <- rep(0:9, each = n / 10)
  vs <- matrix(0, n, A); vt2 <- vs; vlev <- vs
  vq <- matrix(0, n, A + 1); vv <- matrix(0, A + 1, p)
  for (k in 0:9) {
    te <- which(lab == k); tr <- which(lab != k)
    f <- prcomp(X[tr, ], center = TRUE, scale. = sc)
    Zt <- scale(X[te, , drop = FALSE], center = f$center, scale = if (sc) f$scale else FALSE)
    s <- stats(Zt, f$rotation[, 1:A], f$sdev[1:A], length(tr))
    vs[te, ] <- s$scores; vt2[te, ] <- s$t2; vlev[te, ] <- s$lev; vq[te, ] <- s$q
    vv <- vv + s$v
  }
  tot <- rowSums(vv)
  put(vs, paste0("ref_", mode, "_cv_scores.txt"))                    # n x A, fold signs
  put(vt2, paste0("ref_", mode, "_cv_t2.txt"))
  put(vlev, paste0("ref_", mode, "_cv_leverage.txt"))
  put(vq, paste0("ref_", mode, "_cv_q.txt"))                         # n x (A + 1)
  put(100 * (tot[1] - tot) / tot[1], paste0("ref_", mode, "_cv_explained.txt"))  # A + 1
  put(t(100 * (vv[1, ] - t(vv)) / vv[1, ]), paste0("ref_", mode, "_cv_explained_var.txt"))  # (A + 1) x p
}
put(rep(0:9, each = n / 10), "cvindex_contiguous.txt")

# F quantiles of the T2 limits: rows are the levels 0.999 0.995 0.99 0.95
# 0.9 0.75, columns the component counts 1..10 (60 samples) and 1..2 (20).
lv <- c(0.999, 0.995, 0.99, 0.95, 0.9, 0.75)
put(sapply(1:A, function(a) qf(lv, a, n - a)), "ref_qf_n60.txt")
put(sapply(1:2, function(a) qf(lv, a, 20 - a)), "ref_qf_n20.txt")
