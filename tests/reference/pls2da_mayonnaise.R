# Generates the PLS2-DA reference fixtures under tests/data/pls2da/ from the
# mayonnaise NIR data shipped with the R package 'pls' (Debian: r-cran-pls):
# all six oil types, dummy-coded into one 0/1 column per class.
# Run once from the repository root:  Rscript tests/reference/pls2da_mayonnaise.R
# then  /usr/bin/python3 tests/reference/pls2da_roc_mw.py
# R stops its inner loop after maxit passes (100 by default), too early for
# the later components here.
# The tests read the stored files; they never run R.
suppressMessages(library(pls))
data(mayonnaise)

out <- "tests/data/pls2da"
dir.create(out, showWarnings = FALSE, recursive = TRUE)
put <- function(m, name) {
  m <- as.matrix(m)
  txt <- matrix(sprintf("%.15g", m), nrow(m), ncol(m))
  write.table(txt, file.path(out, name), quote = FALSE, row.names = FALSE, col.names = FALSE)
}
# n x G x A array as n x (G A), slice after slice.
flat <- function(a) matrix(a, dim(a)[1], dim(a)[2] * dim(a)[3])

X <- unclass(mayonnaise$NIR)
dimnames(X) <- NULL
cls <- mayonnaise$oil.type
train <- as.integer(mayonnaise$train)
n <- nrow(X); A <- 10
D <- sapply(sort(unique(cls)), function(g) as.numeric(cls == g))   # n x 6

put(X, "mayo_X.txt")
put(cls, "mayo_class.txt")
put(train, "mayo_train.txt")

fit <- plsr(D ~ X, ncomp = A, method = "oscorespls", scale = FALSE, center = TRUE, maxit = 5000)
put(unclass(scores(fit)), "ref_scores.txt")                  # n x A
put(flat(fit$coefficients), "ref_coef.txt")                  # p x (G A)
put(flat(fit$fitted.values), "ref_fitted.txt")               # n x (G A)

folds <- list(int10 = rep_len(0:9, n), loo = 0:(n - 1))
for (nm in names(folds)) {
  lab <- folds[[nm]]
  seg <- lapply(sort(unique(lab)), function(k) which(lab == k))
  cv <- plsr(D ~ X, ncomp = A, method = "oscorespls", scale = FALSE, maxit = 5000,
             validation = "CV", segments = seg)
  put(flat(cv$validation$pred), paste0("ref_cvpred_", nm, ".txt"))   # n x (G A)
  put(lab, paste0("cvindex_", nm, ".txt"))
}

tr <- train == 1
ft <- plsr(D[tr, ] ~ X[tr, ], ncomp = A, method = "oscorespls", scale = FALSE, center = TRUE, maxit = 5000)
put(flat(predict(ft, newdata = X[!tr, ], ncomp = 1:A)), "ref_predict_test.txt")  # n_test x (G A)
