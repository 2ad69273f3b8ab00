# Same job as bench_pls2_cv.cpp with R's pls package (NIPALS with orthogonal
# scores): 2000 x 1000 random X, 5 responses, 20 components, 10 interleaved
# folds. Run:  Rscript benchmarks/pls2/bench_pls2_cv.R
suppressMessages(library(pls))
set.seed(1)
n <- 2000; p <- 1000; m <- 5
X <- matrix(rnorm(n * p), n, p)
Y <- X[, 1:50] %*% matrix(rnorm(50 * m), 50, m) + matrix(rnorm(n * m), n, m)
seg <- lapply(0:9, function(k) which((0:(n - 1)) %% 10 == k))
t <- system.time(fit <- plsr(Y ~ X, ncomp = 20, method = "oscorespls", validation = "CV", segments = seg))
cat(sprintf("R pls oscorespls, 10-fold CV, %d x %d, %d responses, 20 components: %.3f s elapsed\n",
            n, p, m, t[["elapsed"]]))
