/*
 * Marks public symbols: exported when VELTRANEDLL_LIBRARY is defined, imported otherwise; outside
 * Windows both mean default visibility.
 */
#pragma once

#if defined(_WIN32)
#  define VLT_DECL_EXPORT __declspec(dllexport)
#  define VLT_DECL_IMPORT __declspec(dllimport)
#else
#  define VLT_DECL_EXPORT __attribute__((visibility("default")))
#  define VLT_DECL_IMPORT __attribute__((visibility("default")))
#endif

#if defined(VELTRANEDLL_LIBRARY)
#  define VELTRANEDLL_EXPORT VLT_DECL_EXPORT
#else
#  define VELTRANEDLL_EXPORT VLT_DECL_IMPORT
#endif
