# Generates the fixtures of the PLS and PCR validation nodes under
# tests/data/validation/: models fitted on gasoline samples 1..50 (mean
# centred, not scaled) and applied to samples 51..60 whose octane is known.
# Run once from the repository root:  Rscript tests/reference/validation_gasoline.R
# The tests read the stored files; they never run R.
suppressMessages(library(pls))

out <- "tests/data/validation"
dir.create(out, showWarnings = FALSE, recursive = TRUE)
put <- function(m, name) {
  m <- as.matrix(m)
  txt <- matrix(sprintf("%.15g", m), nrow(m), ncol(m))
  write.table(txt, file.path(out, name), quote = FALSE, row.names = FALSE, col.names = FALSE)
}
X <- as.matrix(read.table("tests/data/pls/gasoline_X.txt")); dimnames(X) <- NULL
y <- read.table("tests/data/pls/gasoline_y.txt")[, 1]
A <- 5
cal <- data.frame(y = y[1:50]); cal$X <- X[1:50, ]
new <- data.frame(y = y[51:60]); new$X <- X[51:60, ]

for (kind in c("pls", "pcr")) {
  f <- if (kind == "pls") plsr(y ~ X, ncomp = A, data = cal, method = "oscorespls", scale = FALSE)
       else pcr(y ~ X, ncomp = A, data = cal, scale = FALSE)
  put(predict(f, newdata = new, ncomp = 1:A)[, 1, ], paste0(kind, "_predicted_51_60.txt"))   # 10 x A
  rmsep <- RMSEP(f, newdata = new, intercept = FALSE)$val[1, 1, ]                          # A values
  put(rmsep, paste0(kind, "_rmsev_51_60.txt"))
}
