#!/usr/bin/python3
"""Tails of the t and F distributions where one of them is within 1e-8 of 1:
t of one degree of freedom near 0 and far out, F of (1, 1) near 0. The
beta function's complement loses digits there. Computed with mpmath at 40
digits; the values are pasted into tests/algorithms/core/test_Distributions.cpp.

Run once from the repository root:
    /usr/bin/python3 tests/reference/distributions_small_arguments.py
"""
import mpmath as mp

mp.mp.dps = 40


def ibeta(a, b, x):
    return mp.betainc(mp.mpf(a), mp.mpf(b), 0, mp.mpf(x), regularized=True)


def t_arguments(t, nu):
    t, nu = mp.mpf(t), mp.mpf(nu)
    return nu / (nu + t * t)


def show(name, value):
    print("        {\"%s\", %s}," % (name, mp.nstr(value, 17)))


for t in ("1e-12", "1e-10", "1e-9", "1e-8", "1e-6"):
    x = t_arguments(mp.mpf(t), 1)
    # P(|T| > t) = I_x(nu/2, 1/2); P(T <= t) = 1 - I_x(nu/2, 1/2) / 2.
    show("two-tailed upper %s (1)" % t, ibeta(0.5, 0.5, x))
    show("cdf %s (1)" % t, 1 - ibeta(0.5, 0.5, x) / 2)
for t in ("1e8", "1e10"):
    x = t_arguments(mp.mpf(t), 1)
    show("two-tailed cdf %s (1)" % t, 1 - ibeta(0.5, 0.5, x))
for f in ("1e-20", "1e-16"):
    f = mp.mpf(f)
    show("F upper %s (1, 1)" % mp.nstr(f, 3), 1 - ibeta(0.5, 0.5, f / (1 + f)))
