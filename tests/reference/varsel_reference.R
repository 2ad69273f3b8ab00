# Generates the moving-window fixtures under tests/data/varsel/ with the R
# package 'pls' (Debian: r-cran-pls), from the gasoline NIR data of the PLS
# tests reduced to every tenth wavelength (40 variables). Run once from the
# repository root:  Rscript tests/reference/varsel_reference.R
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
cols <- seq(1, 391, by = 10)               # 40 variables, 1-based
X <- X[, cols]
put(cols - 1, "mw_columns.txt")
n <- nrow(X); p <- ncol(X)
Xc <- scale(X, center = TRUE, scale = FALSE); attributes(Xc) <- list(dim = dim(Xc))
width <- 7; h <- (width - 1) %/% 2; A <- 4   # c = min(width - 1, A) = 4

# Rows h..p-h-1 (0-based) from the window; the others repeat the nearest one.
edges <- function(M) {
  for (j in 1:h) M[j, ] <- M[h + 1, ]
  for (j in (p - h + 1):p) M[j, ] <- M[p - h, ]
  M
}

# PLS on each window: training RMSE with 1..A components. With a class code
# the misclassification rate by the sign of the centred fit.
cls <- ifelse(y > median(y), 1, -1)
rmsef <- matrix(0, p, A); rmsefDA <- matrix(0, p, A); errDA <- matrix(0, p, A)
for (j in (h + 1):(p - h)) {
  Xw <- Xc[, (j - h):(j + h)]
  f <- plsr(y ~ Xw, ncomp = A, scale = FALSE, method = "oscorespls")
  g <- plsr(cls ~ Xw, ncomp = A, scale = FALSE, method = "oscorespls")
  for (k in 1:A) {
    rmsef[j, k] <- sqrt(mean((fitted(f)[, 1, k] - y)^2))
    rmsefDA[j, k] <- sqrt(mean((fitted(g)[, 1, k] - cls)^2))
    errDA[j, k] <- mean(((fitted(g)[, 1, k] - mean(cls)) > 0) != ((cls - mean(cls)) > 0))
  }
}
put(edges(rmsef), "mwpls_rmsef.txt")
put(cls, "mw_class.txt")
put(edges(rmsefDA), "mwplsda_rmsef.txt")
put(edges(errDA), "mwplsda_error.txt")

# OPLS on each window: k orthogonal components removed one after the other
# (w = X'y / y'y fixed; t = Xw / w'w; ld = X't / t't; w_o = ld - (w'ld / w'w) w,
# unit length; t_o = X w_o; ld_o = X't_o / t_o't_o), then a one-component PLS.
yc <- y - mean(y)
rmsefO <- matrix(0, p, A)
for (j in (h + 1):(p - h)) {
  E <- Xc[, (j - h):(j + h)]
  w <- crossprod(E, yc) / sum(yc^2)
  for (k in 1:A) {
    t <- E %*% w / sum(w^2)
    ld <- crossprod(E, t) / sum(t^2)
    wo <- ld - sum(w * ld) / sum(w^2) * w
    wo <- wo / sqrt(sum(wo^2))
    to <- E %*% wo
    lo <- crossprod(E, to) / sum(to^2)
    E <- E - to %*% t(lo)
    f <- plsr(yc ~ E, ncomp = 1, scale = FALSE, method = "oscorespls")
    rmsefO[j, k] <- sqrt(mean((fitted(f)[, 1, 1] - yc)^2))
  }
}
put(edges(rmsefO), "mwopls_rmsef.txt")
