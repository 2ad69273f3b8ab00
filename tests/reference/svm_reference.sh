#!/bin/sh
# Regenerates the SVM reference fixtures in tests/data/svm/. Run once by hand
# (needs libsvm-tools and python3-sklearn); the tests only read the stored
# text files.
#  - calibration data (48 x 6, three classes and a continuous response) and 12
#    new samples, made with a fixed seed;
#  - libsvm-format files of the pretreated data (weights 1, mean centring,
#    standard-deviation scaling; the response of a regression centred on its
#    mean; also stored as pretreated_*.txt), trained and predicted with svm-train / svm-predict for C-SVC,
#    nu-SVC, epsilon-SVR and nu-SVR with a linear and an RBF kernel;
#  - regression values of the trained models in memory, from scikit-learn;
#  - cross-validated predictions from scikit-learn's cross_val_predict over
#    the fold labels in cvindex.txt (PredefinedSplit).
set -e
here=$(cd "$(dirname "$0")" && pwd)
out="$here/../data/svm"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

/usr/bin/python3 - "$out" "$work" <<'PY'
import sys
import numpy as np
out, work = sys.argv[1], sys.argv[2]
rng = np.random.default_rng(56)
def make(n):
    labels = np.repeat([1.0, 2.0, 3.0], n // 3)
    centres = np.array([[0, 0, 1, 0, 2, 0], [1.2, 0.8, 0, 1, 1, 0], [0.3, 1.6, 0.5, 2, 0, 1]], float)
    X = centres[(labels - 1).astype(int)] + rng.normal(0, 0.7, (n, 6))
    X = X * np.array([1, 10, 0.1, 5, 2, 100]) + np.array([5, -3, 0, 50, 1, 7])
    y = np.sin(X[:, 0]) * 3 + 0.05 * X[:, 1] + X[:, 3] / 5 + rng.normal(0, 0.1, n)
    return X, labels, y
X, lab, y = make(48)
Xn, labn, yn = make(12)
fmt = '%.17g'
np.savetxt(out + '/x.txt', X, fmt=fmt)
np.savetxt(out + '/labels.txt', lab, fmt=fmt)
np.savetxt(out + '/y.txt', y, fmt=fmt)
np.savetxt(out + '/x_new.txt', Xn, fmt=fmt)
np.savetxt(out + '/labels_new.txt', labn, fmt=fmt)
np.savetxt(out + '/y_new.txt', yn, fmt=fmt)
cv = np.array([0, 0, 5, 5, 7, 9] * 8, dtype=int)
np.savetxt(out + '/cvindex.txt', cv, fmt='%d')

mu, sd = X.mean(0), X.std(0, ddof=1)
P, Pn = (X - mu) / sd, (Xn - mu) / sd
def write(name, Z, t):
    with open(work + '/' + name, 'w') as f:
        for row, v in zip(Z, t):
            f.write(repr(float(v)) + ' ' + ' '.join('%d:%.17g' % (k + 1, z) for k, z in enumerate(row)) + '\n')
write('cls.train', P, lab); write('cls.new', Pn, labn)
ym = y.mean()
np.savetxt(out + '/pretreated_x.txt', P, fmt=fmt)
np.savetxt(out + '/pretreated_x_new.txt', Pn, fmt=fmt)
np.savetxt(out + '/pretreated_y.txt', y - ym, fmt=fmt)
write('reg.train', P, y - ym); write('reg.new', Pn, yn - ym)

# Cross-validation with the same pretreatment inside every fold.
from sklearn.base import BaseEstimator, TransformerMixin
from sklearn.compose import TransformedTargetRegressor
from sklearn.model_selection import PredefinedSplit, cross_val_predict
from sklearn.pipeline import make_pipeline
from sklearn.preprocessing import StandardScaler
from sklearn.svm import SVC, SVR
class AutoScale(BaseEstimator, TransformerMixin):
    def fit(self, Z, t=None):
        self.mu_, self.sd_ = Z.mean(0), Z.std(0, ddof=1)
        return self
    def transform(self, Z):
        return (Z - self.mu_) / self.sd_
split = PredefinedSplit(cv)
svc = make_pipeline(AutoScale(), SVC(kernel='rbf', C=10, gamma=0.1, tol=1e-3))
np.savetxt(out + '/ref_cv_csvc_rbf.txt', cross_val_predict(svc, X, lab, cv=split), fmt=fmt)
svr = TransformedTargetRegressor(make_pipeline(AutoScale(), SVR(kernel='rbf', C=10, gamma=0.1, epsilon=0.05, tol=1e-3)),
                                 transformer=StandardScaler(with_std=False))
np.savetxt(out + '/ref_cv_esvr_rbf.txt', cross_val_predict(svr, X, y, cv=split), fmt=fmt)

# svm-predict reads the model back from its file, whose support vectors are
# rounded to 8 digits; regression values of the model in memory come from
# scikit-learn's fit on the same pretreated data.
from sklearn.svm import NuSVR
for name, model in [('esvr_linear', SVR(kernel='linear', C=1, epsilon=0.1, tol=1e-3)),
                    ('esvr_rbf', SVR(kernel='rbf', C=10, gamma=0.1, epsilon=0.05, tol=1e-3)),
                    ('nusvr_linear', NuSVR(kernel='linear', C=1, nu=0.5, tol=1e-3)),
                    ('nusvr_rbf', NuSVR(kernel='rbf', C=10, gamma=0.1, nu=0.5, tol=1e-3))]:
    model.fit(P, y - ym)
    np.savetxt(out + '/ref_%s_inmemory_fit.txt' % name, model.predict(P), fmt=fmt)
    np.savetxt(out + '/ref_%s_inmemory_new.txt' % name, model.predict(Pn), fmt=fmt)
PY

# name, file stem, svm-train options (defaults otherwise: -e 0.001 -h 1)
run() {
    svm-train -q $3 "$work/$2.train" "$work/$1.model"
    svm-predict -q "$work/$2.train" "$work/$1.model" "$out/ref_$1_fit.txt" >/dev/null
    svm-predict -q "$work/$2.new" "$work/$1.model" "$out/ref_$1_new.txt" >/dev/null
    awk '$1 == "total_sv" { print $2 }' "$work/$1.model" > "$out/ref_$1_nsv.txt"
}
run csvc_linear cls "-s 0 -t 0 -c 1"
run csvc_rbf    cls "-s 0 -t 2 -c 10 -g 0.1"
run nusvc_linear cls "-s 1 -t 0 -n 0.3"
run nusvc_rbf   cls "-s 1 -t 2 -n 0.3 -g 0.2"
run esvr_linear reg "-s 3 -t 0 -c 1 -p 0.1"
run esvr_rbf    reg "-s 3 -t 2 -c 10 -g 0.1 -p 0.05"
run nusvr_linear reg "-s 4 -t 0 -c 1 -n 0.5"
run nusvr_rbf   reg "-s 4 -t 2 -c 10 -g 0.1 -n 0.5"
