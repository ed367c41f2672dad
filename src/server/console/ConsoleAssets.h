#pragma once
#include <string_view>

namespace server {

// The console's one script and one style sheet, served from this program so the content
// security policy can forbid everything else.

// Asks before a form that cannot be undone is sent (data-confirm); fills the chart upload's text
// from the chosen file (and its name from the file's).
inline constexpr std::string_view kConsoleScript = R"js(
'use strict';
document.addEventListener('DOMContentLoaded', () => {
  for (const form of document.querySelectorAll('form[data-confirm]')) {
    form.addEventListener('submit', (event) => {
      if (!window.confirm(form.dataset.confirm)) event.preventDefault();
    });
  }
  const file = document.getElementById('chart-file');
  if (!file) return;
  file.addEventListener('change', async () => {
    const chosen = file.files[0];
    if (!chosen) return;
    document.getElementById('chart-csv').value = await chosen.text();
    const name = document.getElementById('chart-name');
    if (!name.value) name.value = chosen.name.replace(/\.csv$/i, '');
  });
});
)js";

inline constexpr std::string_view kConsoleStyle = R"css(
body { font-family: "NanumGothic", sans-serif; margin: 0; color: #222; background: #fafaf7; }
nav { display: flex; flex-wrap: wrap; gap: 0.8em; align-items: center; padding: 0.6em 1em; background: #3b2f4a; }
nav a { color: #fff; text-decoration: none; }
nav .logout { margin-left: auto; color: #fff; display: flex; gap: 0.5em; align-items: center; }
main { padding: 1em; }
main.login { max-width: 22em; margin: 4em auto; }
form { display: flex; flex-wrap: wrap; gap: 0.6em; align-items: end; margin: 0.6em 0; }
main.login form { flex-direction: column; align-items: stretch; }
label { display: flex; flex-direction: column; gap: 0.2em; }
label.check { flex-direction: row; align-items: center; }
small { color: #777; font-size: 0.8em; }
nav small { color: #ccc; }
td form { margin: 0; }
table { border-collapse: collapse; margin: 0.6em 0; }
th, td { border: 1px solid #ccc; padding: 0.25em 0.5em; text-align: left; vertical-align: top; }
pre { margin: 0; white-space: pre-wrap; word-break: break-all; max-width: 60em; }
textarea { width: 40em; font-family: monospace; }
.fault { color: #a00; }
.done { color: #060; }
)css";

}  // namespace server
