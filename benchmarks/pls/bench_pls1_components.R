# The cross-validations of bench_pls1_components.cpp with R's plsr (kernel
# PLS, its default; centred, not scaled) on the data and folds that program
# wrote, every component count in one run as this program gives them; the
# left-out predictions with the first components are checked against the
# program's. Run by the program:
#   Rscript bench_pls1_components.R FOLDER N P text|tsv NAME:A:CHECKED...
suppressMessages(library(pls))
args <- commandArgs(trailingOnly = TRUE)
folder <- args[1]; n <- as.integer(args[2]); p <- as.integer(args[3]); mode <- args[4]
load <- function(name, cols) {
  v <- readBin(file.path(folder, name), "double", n = n * cols)
  matrix(v, nrow = n, ncol = cols, byrow = TRUE)
}
X <- load("X.f64", p)
responses <- list(pls1 = as.vector(load("y.f64", 1)), plsda = as.vector(load("codes.f64", 1)))
runs <- as.integer(Sys.getenv("PEERBENCH_RUNS", "3"))
ok <- TRUE
for (row in args[-(1:4)]) {
  parts <- strsplit(row, ":")[[1]]
  name <- parts[1]; A <- as.integer(parts[2]); checked <- as.integer(parts[3])
  bits <- strsplit(name, "-")[[1]]
  y <- responses[[bits[1]]]
  loo <- bits[2] == "loo"
  d <- data.frame(y = y)
  d$X <- I(X)
  edges <- floor(n * (0:10) / 10)
  seg <- lapply(1:10, function(k) (edges[k] + 1):edges[k + 1])
  cv <- function(ncomp) {
    if (loo) plsr(y ~ X, data = d, ncomp = ncomp, validation = "LOO")
    else plsr(y ~ X, data = d, ncomp = ncomp, validation = "CV", segments = seg)
  }
  ours <- load(paste0("pred-", name, ".f64"), checked)
  times <- c()
  for (r in seq_len(runs)) {
    times <- c(times, system.time(fit <- cv(A))[["elapsed"]])
    if (times[length(times)] > 20) break
  }
  theirs <- fit$validation$pred[, 1, 1:checked, drop = TRUE]
  spread <- max(abs(ours[, checked] - mean(y)))
  differ <- max(abs(theirs - ours)) / spread
  same <- differ < 1e-8
  ok <- ok && same
  seconds <- sort(times)[(length(times) + 1) %/% 2]
  if (mode == "tsv") {
    cat(sprintf("%s\tR\t%.4f%s\n", name, seconds, if (same) "" else "\tDIFFER"))
  } else {
    cat(sprintf("%-16s %d components: R plsr %.4f s (median of %d); predictions with %d components %s (largest difference %.1e of the spread)\n",
                name, A, seconds, length(times), checked, if (same) "equal" else "DIFFER", differ))
  }
}
quit(status = if (ok) 0 else 1)
