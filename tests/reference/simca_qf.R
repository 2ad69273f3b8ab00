# Critical F values of the SIMCA test (run once; writes tests/data/clustering/simca_qf_8_17.txt):
# quantiles at 1 - alpha for 8 and 17 degrees of freedom, one per level.
alpha <- c(0.001, 0.005, 0.01, 0.05, 0.1, 0.25)
out <- file.path(dirname(sub("--file=", "", grep("--file=", commandArgs(FALSE), value = TRUE))),
                 "..", "data", "clustering", "simca_qf_8_17.txt")
write.table(matrix(qf(1 - alpha, 8, 17), ncol = 1), out, row.names = FALSE, col.names = FALSE)
