# Generates the variable-selection fixtures under tests/data/varsel/ with the
# R package 'pls' (Debian: r-cran-pls), from the gasoline NIR data of the PLS
# tests. Run once from the repository root:  Rscript tests/reference/uve_reference.R
# The tests read the stored files; they never run R.
suppressMessages(library(pls))

out <- "tests/data/varsel"
dir.create(out, showWarnings = FALSE, recursive = TRUE)
put <- function(m, name) {
  m <- as.matrix(m)
  txt <- matrix(sprintf("%.17g", m), nrow(m), ncol(m))
  write.table(txt, file.path(out, name), quote = FALSE, row.names = FALSE, col.names = FALSE)
}
X <- as.matrix(read.table("tests/data/pls/gasoline_X.txt")); dimnames(X) <- NULL
y <- read.table("tests/data/pls/gasoline_y.txt")[, 1]
lab <- read.table("tests/data/pls/cvindex_contiguous.txt")[, 1]
n <- nrow(X); p <- ncol(X)
folds <- sort(unique(lab))
segs <- lapply(folds, function(k) which(lab == k))
stats <- function(B, prefix) {          # B: A x p x K coefficient store
  m <- apply(B, c(1, 2), mean)
  s <- apply(B, c(1, 2), sd)
  put(m, paste0(prefix, "_mean.txt"))
  put(s, paste0(prefix, "_sd.txt"))
  put(m / (s + 2.220446049250313e-16), paste0(prefix, "_t.txt"))
}

# PLS UVE: mean-centred PLS of each fold's training rows, 10 components; the
# slopes are the coefficients of the centred (unscaled) problem.
A <- 10
B <- array(0, c(A, p, length(folds)))
for (k in seq_along(folds)) {
  tr <- which(lab != folds[k])
  f <- plsr(y[tr] ~ X[tr, ], ncomp = A, scale = FALSE, method = "oscorespls")
  B[, , k] <- t(coef(f, ncomp = 1:A)[, 1, ])
}
stats(B, "uve_pls")

# OPLS UVE: each fold's centred training rows are filtered one orthogonal
# component at a time (w = X'y / y'y fixed; t = Xw / w'w; ld = X't / t't;
# w_o = ld - (w'ld / w'w) w, unit length; t_o = X w_o; ld_o = X't_o / t_o't_o);
# before each removal a 2-component PLS on the current X gives row a.
A <- 5
B <- array(0, c(A, p, length(folds)))
for (k in seq_along(folds)) {
  tr <- which(lab != folds[k])
  Xi <- scale(X[tr, ], center = TRUE, scale = FALSE); attributes(Xi) <- list(dim = dim(Xi))
  yt <- y[tr] - mean(y[tr])
  w <- crossprod(Xi, yt) / sum(yt^2)
  for (a in 1:A) {
    f <- plsr(yt ~ Xi, ncomp = 2, scale = FALSE, method = "oscorespls")
    B[a, , k] <- coef(f, ncomp = 2)[, 1, 1]
    t <- Xi %*% w / sum(w^2)
    ld <- crossprod(Xi, t) / sum(t^2)
    wo <- ld - sum(w * ld) / sum(w^2) * w
    wo <- wo / sqrt(sum(wo^2))
    to <- Xi %*% wo / sum(wo^2)
    lo <- crossprod(Xi, to) / sum(to^2)
    Xi <- Xi - to %*% t(lo)
  }
}
stats(B, "uve_opls")

# CARS without random sampling on 10 spread gasoline variables, 50 runs, at
# most 5 latent variables, mean centring, the 10 contiguous folds.
cols <- seq(1, p, by = 40)[1:10]
V <- scale(X[, cols], center = TRUE, scale = FALSE); attributes(V) <- list(dim = dim(V))
U <- y - mean(y)
pv <- ncol(V); N <- 50; Amax <- min(n - 1, pv - 1, 5)
cdec <- log(pv / 2) / (N - 1); aa <- exp(cdec)
J <- 1:pv
W <- matrix(0, pv, N); ratio <- numeric(N); rmsecv <- numeric(N); q2 <- numeric(N); lv <- numeric(N)
for (i in 0:(N - 1)) {
  ncomp <- min(n - 1, length(J) - 1, Amax)
  f <- plsr(U ~ V[, J, drop = FALSE], ncomp = ncomp, scale = FALSE, method = "oscorespls")
  L <- numeric(pv); L[J] <- coef(f, ncomp = ncomp)[, 1, 1]
  W[, i + 1] <- L
  L <- abs(L)
  ord <- order(-L, seq_len(pv))
  r <- aa * exp(-cdec * (i + 2)); ratio[i + 1] <- r
  K <- min(floor(r * pv + 0.5), pv - 1)
  L[ord[(K + 1):pv]] <- 0
  J <- which(L != 0)
}
for (l in 1:N) {
  sel <- which(W[, l] != 0)
  ncomp <- min(n - 1, length(sel) - 1, Amax)
  cv <- plsr(U ~ V[, sel, drop = FALSE], ncomp = ncomp, scale = FALSE, validation = "CV",
             segments = segs, method = "oscorespls")
  press <- cv$validation$PRESS[1, ]
  e <- sqrt(press / n)
  best <- which.min(e)
  rmsecv[l] <- e[best]; q2[l] <- 1 - press[best] / sum((U - mean(U))^2); lv[l] <- best
}
put(cols - 1, "cars_columns.txt")
put(W, "cars_W.txt")
put(ratio, "cars_ratio.txt")
put(rbind(rmsecv, q2, lv), "cars_cv.txt")
