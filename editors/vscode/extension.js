// The build task: "vantorc build" of the program open in the editor, its errors and warnings
// (file:line:col: [warning:] message) read by the vantorc problem matcher, so that each one
// leads to its line. And the language server, "vantorc lsp": errors as you type, the statement
// reference on hover, completion, signature help, go to definition, references and rename.
const vscode = require('vscode');
const {LanguageClient} = require('vscode-languageclient/node');

let client;

function compilerPath() {
  return vscode.workspace.getConfiguration('vantor').get('compilerPath') || 'vantorc';
}

function buildTask(definition) {
  const config = vscode.workspace.getConfiguration('vantor');
  const file = definition.file || '${file}';
  const args = ['build', file, ...(config.get('buildArguments') || [])];
  const task = new vscode.Task(definition, vscode.TaskScope.Workspace, 'build ' + file, 'vantorc',
                               new vscode.ShellExecution(compilerPath(), args), '$vantorc');
  task.group = vscode.TaskGroup.Build;
  return task;
}

// The server speaks over standard input and output; it is the same vantorc that builds.
function startLanguageServer() {
  const server = {command: compilerPath(), args: ['lsp']};
  client = new LanguageClient('vantor', 'Vantor BASIC', server,
                              {documentSelector: [{language: 'vantor'}]});
  return client.start();
}

function activate(context) {
  context.subscriptions.push(vscode.tasks.registerTaskProvider('vantorc', {
    provideTasks: () => [buildTask({type: 'vantorc'})],
    resolveTask: (task) => (task.definition.type === 'vantorc' ? buildTask(task.definition) : undefined),
  }));
  // a new compiler path takes effect with a new server
  context.subscriptions.push(vscode.workspace.onDidChangeConfiguration(async (event) => {
    if (!event.affectsConfiguration('vantor.compilerPath')) return;
    if (client) await client.stop();
    await startLanguageServer();
  }));
  return startLanguageServer();
}

function deactivate() {
  return client ? client.stop() : undefined;
}

module.exports = {activate, deactivate};
