/*
 * Exports the library's symbols while it is being built and imports them elsewhere.
 */
#pragma once

#include <QtGlobal>

#if defined(VELTRANEQTNODES_LIBRARY)
#  define VELTRANEQTNODES_EXPORT Q_DECL_EXPORT
#else
#  define VELTRANEQTNODES_EXPORT Q_DECL_IMPORT
#endif
