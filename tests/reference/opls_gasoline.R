# PLS reference for the OPLS tests: with mean centring, an OPLS model with k
# orthogonal components predicts as a (k + 1)-component PLS model. Writes the
# fitted values and the cross-validated predictions of 1..11 components on the
# gasoline data (tests/data/pls/gasoline_*.txt) for the fold labels the PLS
# tests use. Run once from the repository root:
#   Rscript tests/reference/opls_gasoline.R
suppressMessages(library(pls))
X <- as.matrix(read.table("tests/data/pls/gasoline_X.txt"))
dimnames(X) <- NULL
y <- read.table("tests/data/pls/gasoline_y.txt")[, 1]
A <- 11

out <- "tests/data/opls"
dir.create(out, showWarnings = FALSE, recursive = TRUE)
put <- function(m, name) {
  m <- as.matrix(m)
  txt <- matrix(sprintf("%.15g", m), nrow(m), ncol(m))
  write.table(txt, file.path(out, name), quote = FALSE, row.names = FALSE, col.names = FALSE)
}

fit <- plsr(y ~ X, ncomp = A, method = "oscorespls", scale = FALSE, center = TRUE)
put(fit$fitted.values[, 1, ], "ref_pls_fitted.txt")                  # n x 11
for (nm in c("contiguous", "loo")) {
  lab <- read.table(file.path("tests/data/pls", paste0("cvindex_", nm, ".txt")))[, 1]
  seg <- lapply(sort(unique(lab)), function(k) which(lab == k))
  cv <- plsr(y ~ X, ncomp = A, method = "oscorespls", scale = FALSE, validation = "CV", segments = seg)
  put(cv$validation$pred[, 1, ], paste0("ref_pls_cvpred_", nm, ".txt"))   # n x 11
}
