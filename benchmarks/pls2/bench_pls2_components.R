# The rows of bench_pls2_components.cpp with R's plsr (NIPALS with
# orthogonal scores): random 1000 x 200, three random responses (pls2) or
# the indicators of three random classes (pls2da), mean centring, 10
# interleaved folds, predictions of 1..A components. plsr fits at most
# min(n - 1, p) components of the smallest training set, so counts above 199
# are cut to 199 as the program's model cuts them.
# Run:  Rscript benchmarks/pls2/bench_pls2_components.R [pls2|pls2da] [A ...]
suppressMessages(library(pls))
args <- commandArgs(trailingOnly = TRUE)
kind <- if (length(args) >= 1) args[1] else "pls2"
counts <- if (length(args) >= 2) as.integer(args[-1]) else c(10, 20, 40, 100, 199, 899)
set.seed(4242)
n <- 1000; p <- 200
X <- matrix(rnorm(n * p), n, p)
Y <- if (kind == "pls2da") {
    labels <- sample(0:2, n, replace = TRUE)
    diag(3)[labels + 1, ]
} else {
    matrix(rnorm(n * 3), n, 3)
}
seg <- lapply(0:9, function(k) which((0:(n - 1)) %% 10 == k))
for (A in counts) {
    a <- min(A, p - 1)
    # Past the exhaustion of X'Y the iteration does not settle; it says so.
    t <- system.time(fit <- suppressWarnings(plsr(Y ~ X, ncomp = a, method = "oscorespls", validation = "CV",
                                                  segments = seg)))
    cat(sprintf("R plsr %s 1000 x 200, 10 folds, A = %d (%d fitted): %.4f s\n", kind, A, a, t[["elapsed"]]))
}
