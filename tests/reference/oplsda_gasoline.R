# PLS reference for the OPLS-DA tests: with mean centring, an OPLS-DA model
# with k orthogonal components predicts the class codes as a (k + 1)-component
# PLS model. The gasoline octane numbers (tests/data/pls/gasoline_*.txt) are
# coded 1 (at most the median) and 2 (above it). Writes the codes, the fitted
# values and the cross-validated predictions (contiguous folds of the PLS
# tests) of 1..11 components. Run once from the repository root, before
# oplsda_reference.py:
#   Rscript tests/reference/oplsda_gasoline.R
suppressMessages(library(pls))
X <- as.matrix(read.table("tests/data/pls/gasoline_X.txt"))
dimnames(X) <- NULL
octane <- read.table("tests/data/pls/gasoline_y.txt")[, 1]
y <- ifelse(octane > median(octane), 2, 1)
A <- 11

out <- "tests/data/oplsda"
dir.create(out, showWarnings = FALSE, recursive = TRUE)
put <- function(m, name) {
  m <- as.matrix(m)
  txt <- matrix(sprintf("%.15g", m), nrow(m), ncol(m))
  write.table(txt, file.path(out, name), quote = FALSE, row.names = FALSE, col.names = FALSE)
}

put(y, "codes.txt")                                                 # n x 1
fit <- plsr(y ~ X, ncomp = A, method = "oscorespls", scale = FALSE, center = TRUE)
put(fit$fitted.values[, 1, ], "ref_fitted.txt")                     # n x 11
lab <- read.table("tests/data/pls/cvindex_contiguous.txt")[, 1]
seg <- lapply(sort(unique(lab)), function(k) which(lab == k))
cv <- plsr(y ~ X, ncomp = A, method = "oscorespls", scale = FALSE, validation = "CV", segments = seg)
put(cv$validation$pred[, 1, ], "ref_cvpred.txt")                    # n x 11
