#!/usr/bin/env bash
# Takes pictures of the program's windows under a virtual X server, for a
# look by eye; not part of the test suite.
#
#   scripts/screenshot.sh            every entry of the table below
#   scripts/screenshot.sh NAME...    the entries named
#   scripts/screenshot.sh --list     the entries and the pictures each writes
#
# Only the programs asked for are built (-j3). Pictures, and the project files
# some programs make first, go to $BUILD_DIR (default build/); a run fails when
# a program fails or leaves out a picture of its line.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
BUILD_DIR=${BUILD_DIR:-build}

# One entry a line: NAME PROGRAM SCREEN PICTURE...
#   NAME     what to ask for on the command line
#   PROGRAM  a program under tools/screenshots/: a C++ program (PROGRAM.cpp,
#            built by a veltrane_screenshot(PROGRAM) line in the CMakeLists.txt
#            there), or a .sh script, which runs the program itself
#   SCREEN   the virtual screen, WIDTHxHEIGHTxDEPTH
#   PICTURE  the files the program writes into its OUTDIR
# Each program runs in $BUILD_DIR/bin as `PROGRAM OUTDIR DATADIR`, OUTDIR being
# $BUILD_DIR and DATADIR tests/data; tools/screenshots/Shot.h reads the two.
# A new entry is its line here, in NAME order (entries added side by side then
# seldom touch the same lines), and its program with its CMake line.
entries() {
  sed -e 's/#.*//' -e '/^[[:space:]]*$/d' <<'TABLE'
apply-batch       apply_batch_shot       1400x900x24   apply-batch.png apply-batch-cv.png
batch-editors     batch_editors_shot     1400x900x24   create-batch.png modify-batch.png
calculation-dialog calculation_dialog_shot 1400x900x24 calculation-dialog.png expression-editor.png calculation-dialog-error.png
custom-plot       custom_plot_shot       1400x1000x24  custom-plot-dialog.png custom-plot-bars.png
database          database_shot          1400x900x24   database.png database-preview.png database-transfer.png database-import.png
default-parameters default_parameters_shot 1400x900x24 default-parameters.png default-parameters-airpls.png
demo-data         demo_data_shot         1400x900x24   demo-data.png
desktop-plots     desktop_plots_shot.sh  1400x900x24   desktop-plot-bands-scatter-0.3s.png desktop-plot-bands-scatter-1s.png desktop-plot-bands-scatter-3s.png desktop-plot-bands-scatter-8s.png desktop-plot-bands-line-0.3s.png desktop-plot-bands-line-1s.png desktop-plot-bands-line-3s.png desktop-plot-bands-line-8s.png desktop-plot-bands-area-0.3s.png desktop-plot-bands-area-1s.png desktop-plot-bands-area-3s.png desktop-plot-bands-area-8s.png desktop-plot-random-scatter-0.3s.png desktop-plot-random-scatter-1s.png desktop-plot-random-scatter-3s.png desktop-plot-random-scatter-8s.png desktop-plot-random-line-0.3s.png desktop-plot-random-line-1s.png desktop-plot-random-line-3s.png desktop-plot-random-line-8s.png desktop-plot-random-area-0.3s.png desktop-plot-random-area-1s.png desktop-plot-random-area-3s.png desktop-plot-random-area-8s.png
find-replace      find_replace_shot      1400x900x24   find-replace.png row-col-range.png
folder-loader-1280 folder_loader_shot   1280x1024x24  folder-loader-1280.png
folder-loader-1600 folder_loader_shot   1600x900x24   folder-loader-1600.png
folder-refusals   folder_refusals_shot   1400x900x24   folder-refusal-text-cell.png folder-refusal-few-numbers.png folder-refusal-empty-workbook.png
group-editors     group_editors_shot     1400x900x24   group-editors-lines.png group-editors-plot-style.png
hca-dendrogram    hca_dendrogram_shot    1400x900x24   hca-dendrogram.png
held-keys         held_keys_shot         1400x900x24   held-key-box.png held-key-find-next.png
import-grid       import_grid_shot       1400x900x24   import-grid.png
insert-data       insert_data_shot       1400x900x24   insert-data.png
loading-windows   loading_windows_shot   1400x1000x24  loading-biplot.png loading-line.png
main              main_shot.sh           1400x900x24   screenshot.png screenshot-splash.png screenshot-background.png
manual-windows    manual_windows_shot    1400x900x24   manual-baseline.png manual-alignment.png airpls-test.png
matrix-editing    matrix_editing_shot    1400x900x24   matrix-editing.png
method-dialogs    method_dialogs_shot    1400x900x24   hca-dialog.png kmeans-dialog.png knn-dialog.png mlr-dialog.png svc-dialog.png svr-dialog.png svc-grid.png
model-dialogs     model_dialogs_shot     1400x900x24   pls-dialog.png validation-dialog.png pls-dialog-plot-in-front.png
model-modify      model_modify_shot      1400x900x24   model-modify.png model-modify-methods.png
model-nodes       model_nodes_shot       1400x900x24   mlr-coefficients.png hca-model-dendrogram.png svr-plot.png
opls-model        opls_model_shot        1400x1000x24  opls-dialog.png opls-dialog-cv.png oplsda-dialog.png oplsda-dialog-cv.png opls-splot.png oplsda-scores.png
opls-validation   opls_validation_shot   1400x1100x24  opls-validation.png
parameter-panels  parameter_panels_shot  1400x900x24   panel-pls.png panel-kmeans.png panel-sg-derivative.png panel-uve-pls.png panel-splot.png panel-mia-svr.png panel-mwpls.png
partition-dialog  partition_dialog_shot  1400x900x24   partition-ks.png
pca-model         pca_model_shot         1400x900x24   pca-model.png
pcamd-model       pcamd_model_shot       1400x900x24   pcamd-model.png
pcamd-validation  pcamd_validation_shot  1400x1100x24  pcamd-validation.png
pcr-model         pcr_model_shot         1400x1100x24  pcr-model.png
pcr-validation    pcr_validation_shot    1400x1000x24  pcr-validation-predicted.png pcr-validation-predicted-data.png pcr-validation-t2.png pcr-validation-t2-data.png pcr-validation-influence.png pcr-validation-influence-data.png pcr-validation-scores-data.png pcr-validation-sample-variance-data.png pcr-validation-scores-marks.png pcr-model-scores-data.png pcr-model-sample-variance-data.png
plot3d-window     plot3d_window_shot     1600x900x24   plot3d-window.png
plot-pdf-page     plot_pdf_page_shot     1400x900x24   plot-pdf-window.png plot-pdf-page.png
plot-primitives   plot_primitives_shot   1400x900x24   plot-test-window.png plot-objects.png
plot-spectra      plot_spectra_shot      1400x900x24   plot-spectra-line.png plot-spectra-scatter.png plot-spectra-area.png plot-spectra-area-property.png plot-spectra-stick.png plot-spectra-bar.png
plot-widget       plot_widget_shot       1400x900x24   plot-widget-spectra.png plot-widget-grouped-scatter.png plot-widget-image.png plot-widget-surface.png
plot-window       plot_window_shot       1400x900x24   plot-window.png plot-window-table.png plot-window-rectangle.png plot-window-tree-menu.png
plsda-note        plsda_note_shot        1400x900x24   plsda-note-dialog.png plsda-note-information.png plsda-note-continuous.png
plsda-validation  plsda_validation_shot  1400x1100x24  plsda-validation.png
pls-model         pls_model_shot         1400x1100x24  pls-model.png
pls-past-end      pls_past_end_shot      1400x1000x24  pls-past-end.png
pls-prediction    pls_prediction_shot    1400x1100x24  pls-prediction.png pls-prediction-residuals.png pls-prediction-residuals-panel.png pls-prediction-refused.png
pls-validation    pls_validation_shot    1400x1100x24  pls-validation.png pls-validation-scores.png pls-validation-predicted.png
pls2-model        pls2_model_shot        1400x1000x24  pls2-dialog.png pls2-scores.png
pls2-validation   pls2_validation_shot   1400x1100x24  pls2-validation.png
pls2da-model      pls2da_model_shot      1400x1000x24  pls2da-dialog.png pls2da-scores.png
preference-setting preference_setting_shot 1400x900x24 preference-setting.png
pretreat-dialogs  pretreat_dialogs_shot  1400x900x24   pretreat-sg-derivative.png pretreat-airpls.png
plot-objects      plot_objects_shot      1400x900x24   plot-objects.png
print-preview     print_preview_shot     1400x1100x24  print-preview.png
property-panel    property_panel_shot    1400x900x24   plot-property-panel.png plot-property-canvas.png plot-property-line-colours.png
refusal-box       refusal_box_shot       1400x900x24   refusal-box.png
report-dialog     report_dialog_shot     1400x900x24   report-dialog.png
result-table      result_table_shot      1400x900x24   result-table.png result-table-row-set.png
result-windows    result_windows_shot    1400x1000x24  result-scores.png result-predicted.png result-influence.png
run-dialog        run_dialog_shot        1400x900x24   run-dialog.png
scatter-edges     scatter_edges_shot     1400x900x24   scatter-edges.png scatter-edges-marked.png
scatter-labels    scatter_labels_shot    1400x1000x24  scatter-labels.png scatter-class-editor.png scatter-label-panel.png
scatter3d-graph   scatter3d_graph_shot   1400x900x24   scatter3d-graph.png
scatter3d-no-gl   scatter3d_nogl_shot    1400x900x24   scatter3d-no-gl.png
scatter3d-view    scatter3d_view_shot    1400x900x24   scatter3d-view.png
sparse-sheets     sparse_sheets_shot     1700x900x24   folder-loader-sparse.png database-sparse.png
spectra-folders   spectra_folder_shot    1400x900x24   folder-foss.png folder-jcamp.png folder-spc.png folder-spa.png input-y.png folder-loader.png matlab-picker.png
start-page-limited start_page_limited_shot 1400x900x24 start-page-limited.png start-page-limited-guide.png
t2-window         t2_window_shot         1400x1000x24  result-t2.png
text-import       text_import_shot       1400x1000x24  text-import-progress.png text-import-preview.png text-import-matrix.png
tree-commands     tree_commands_shot     1400x900x24   search-node.png import-node.png tree-range-menu.png
tree-place        tree_place_shot        1400x900x24   tree-place-before.png tree-place-after.png simca-model.png
transfer-dialogs  transfer_dialogs_shot  1400x900x24   transfer-pds.png transfer-sb.png
user-guide        user_guide_shot        1400x900x24   user-guide.png
varsel-dialogs    varsel_dialogs_shot    1400x1000x24  varsel-w-dialog.png varsel-uve-dialog.png varsel-uve-cv-page.png varsel-mia-svc-widget.png varsel-splot-dialog.png varsel-mcuve-dialog.png
varsel-result     varsel_result_shot     1400x1000x24  varsel-result.png varsel-uve.png varsel-mwpls.png
varsel-windows    varsel_windows_shot    1400x1000x24  varsel-uve-window.png varsel-splot-window.png
write-failures    write_failures_shot    1400x900x24   write-failure-defaults.png read-refusal-jcamp.png read-refusal-empty-sheet.png folder-loader-one-column.png read-refusal-preview.png
TABLE
}

if [ "${1:-}" = "--list" ]; then
  entries | awk '{ printf "%-18s", $1; for (i = 4; i <= NF; ++i) printf " %s", $i; print "" }'
  exit 0
fi

# The lines asked for, in the table's order; an unknown name is an error.
chosen=$(entries)
if [ $# -gt 0 ]; then
  for name in "$@"; do
    entries | awk -v n="$name" '$1 == n { found = 1 } END { exit !found }' \
      || { echo "no screenshot named '$name' (see --list)" >&2; exit 2; }
  done
  chosen=$(entries | awk -v names=" $* " 'index(names, " " $1 " ")')
fi

# A script runs the program, and the picture program of its own name where
# there is one.
targets=$(echo "$chosen" | while read -r _ program _; do
  case $program in
    *.sh) echo VeltraneQT
          [ -f "tools/screenshots/${program%.sh}.cpp" ] && echo "${program%.sh}" ;;
    *) echo "$program" ;;
  esac
done | sort -u)
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  bash scripts/install-deps.sh
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
# shellcheck disable=SC2086 # one target a word
cmake --build "$BUILD_DIR" --target $targets -j3

out=$(realpath "$BUILD_DIR")
bin="$out/bin"
failed=()
while read -r name program screen pictures; do
  echo "== $name"
  for picture in $pictures; do rm -f "$out/$picture"; done
  case $program in
    *.sh) command=(bash "$root/tools/screenshots/$program") ;;
    *) command=("./$program") ;;
  esac
  ok=1
  (cd "$bin" && xvfb-run -a -s "-screen 0 $screen +extension GLX" "${command[@]}" "$out" "$root/tests/data" </dev/null) || ok=0
  for picture in $pictures; do
    [ -f "$out/$picture" ] || { echo "missing $out/$picture"; ok=0; }
  done
  [ $ok = 1 ] || failed+=("$name")
done <<<"$chosen"

if [ ${#failed[@]} -gt 0 ]; then
  echo "failed: ${failed[*]}" >&2
  exit 1
fi
