# The MLR rows of bench_mlr.cpp with R's lm (the data and folds that program
# wrote): the fit on all rows, and the 10-fold cross-validation as one lm
# per fold's training rows, after checking the coefficients and left-out
# predictions against the program's. Run by the program, with the BLAS
# threads capped for the row's thread count:
#   Rscript bench_mlr.R FOLDER N P text|tsv ROW...
args <- commandArgs(trailingOnly = TRUE)
folder <- args[1]; n <- as.integer(args[2]); p <- as.integer(args[3]); mode <- args[4]
load <- function(name, cols, rows = n) {
  v <- readBin(file.path(folder, name), "double", n = rows * cols)
  matrix(v, nrow = rows, ncol = cols, byrow = TRUE)
}
X <- load("X.f64", p)
y <- as.vector(load("y.f64", 1))
labels <- (0:(n - 1)) %% 10
runs <- as.integer(Sys.getenv("PEERBENCH_RUNS", "3"))
fit <- function() coef(lm(y ~ X))
crossValidate <- function() {
  pred <- numeric(n)
  for (k in 0:9) {
    test <- labels == k
    b <- coef(lm(y[!test] ~ X[!test, ]))
    pred[test] <- cbind(1, X[test, ]) %*% b
  }
  pred
}
ok <- TRUE
for (row in args[-(1:4)]) {
  cv <- startsWith(row, "cv-")
  ours <- as.vector(load(paste0(row, ".f64"), 1, if (cv) n else p + 1))
  times <- c()
  for (r in seq_len(runs)) times <- c(times, system.time(theirs <- if (cv) crossValidate() else fit())[["elapsed"]])
  seconds <- sort(times)[(length(times) + 1) %/% 2]
  differ <- max(abs(theirs - ours)) / max(abs(ours))
  same <- differ < 1e-8
  ok <- ok && same
  if (mode == "tsv") {
    cat(sprintf("%s\tR\t%.4f%s\n", row, seconds, if (same) "" else "\tDIFFER"))
  } else {
    cat(sprintf("%-18s R lm %.4f s (median of %d); %s (largest difference %.1e)\n",
                row, seconds, length(times), if (same) "equal" else "DIFFER", differ))
  }
}
quit(status = if (ok) 0 else 1)
