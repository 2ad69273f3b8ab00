# numpy's loadtxt on the file bench_csv_import wrote, for the figure it
# prints beside its own: one header row and one name column around the
# numbers, comma-separated. Prints the seconds taken.
# Run:  /usr/bin/python3 benchmarks/app/bench_csv_loadtxt.py FILE
import sys
import time

import numpy as np

path = sys.argv[1]
with open(path, "rb") as f:
    columns = f.readline().count(b",") + 1
start = time.perf_counter()
data = np.loadtxt(path, delimiter=",", skiprows=1, usecols=range(1, columns))
seconds = time.perf_counter() - start
print(f"{seconds:.3f} {data.shape[0]} {data.shape[1]}")
