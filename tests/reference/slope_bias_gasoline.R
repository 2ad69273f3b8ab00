# Slope/bias pairs of a PLS model of octane on the gasoline spectra (R 'pls',
# 5 components, centred, not scaled) for a slave instrument that reads
# 1.1 x master + 0.02: per component count, the orthogonal (total least
# squares) line of the master predictions on the slave predictions, taken from
# the principal axis of their 2 x 2 covariance.
# Also R's predictions of the slave spectra with 1..5 components (60 x 5), which
# the transferred model corrects with those pairs.
# Run once from the repository root:  Rscript tests/reference/slope_bias_gasoline.R
suppressMessages(library(pls))
data(gasoline)
X <- unclass(gasoline$NIR)
dimnames(X) <- NULL
y <- gasoline$octane
A <- 5
fit <- plsr(y ~ X, ncomp = A, method = "oscorespls", scale = FALSE, center = TRUE)
slave <- 1.1 * X + 0.02
pairs <- t(sapply(1:A, function(k) {
  ym <- drop(predict(fit, newdata = list(X = X), ncomp = k))
  ys <- drop(predict(fit, newdata = list(X = slave), ncomp = k))
  e <- eigen(cov(cbind(ys, ym)), symmetric = TRUE)$vectors[, 1]
  slope <- e[2] / e[1]
  c(slope, mean(ym) - slope * mean(ys))
}))
txt <- matrix(sprintf("%.15g", pairs), nrow(pairs), ncol(pairs))
write.table(txt, "tests/data/transfer/sb_pls_pairs.txt", quote = FALSE, row.names = FALSE, col.names = FALSE)
slavePred <- sapply(1:A, function(k) drop(predict(fit, newdata = list(X = slave), ncomp = k)))
txt <- matrix(sprintf("%.15g", slavePred), nrow(slavePred), ncol(slavePred))
write.table(txt, "tests/data/transfer/sb_pls_slave_predictions.txt", quote = FALSE, row.names = FALSE,
            col.names = FALSE)
