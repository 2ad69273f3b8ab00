# Predicted octane of gasoline samples 51 to 60 from PLS and PCR models fitted
# on samples 1 to 50 (mean-centred, not scaled), 1 to 5 components; written to
# tests/data/pls/ref_predict_pls.txt and ref_predict_pcr.txt (10 x 5).
# Run once from the repository root:  Rscript tests/reference/prediction_gasoline.R
# The tests read the stored files; they never run R.
suppressMessages(library(pls))
data(gasoline)

out <- "tests/data/pls"
put <- function(m, name) {
  m <- as.matrix(m)
  txt <- matrix(sprintf("%.15g", m), nrow(m), ncol(m))
  write.table(txt, file.path(out, name), quote = FALSE, row.names = FALSE, col.names = FALSE)
}

X <- unclass(gasoline$NIR)
dimnames(X) <- NULL
y <- gasoline$octane
train <- 1:50
test <- 51:60
A <- 5
d <- data.frame(y = y[train], X = I(X[train, ]))
newd <- data.frame(X = I(X[test, ]))

pls_fit <- plsr(y ~ X, data = d, ncomp = A, method = "oscorespls", scale = FALSE, center = TRUE)
put(predict(pls_fit, newdata = newd, ncomp = 1:A)[, 1, ], "ref_predict_pls.txt")

pcr_fit <- pcr(y ~ X, data = d, ncomp = A, scale = FALSE, center = TRUE)
put(predict(pcr_fit, newdata = newd, ncomp = 1:A)[, 1, ], "ref_predict_pcr.txt")
