// The build task: "vantorc build" of the program open in the editor, its errors and warnings
// (file:line:col: [warning:] message) read by the vantorc problem matcher, so that each one
// leads to its line.
const vscode = require('vscode');

function buildTask(definition) {
  const config = vscode.workspace.getConfiguration('vantor');
  const compiler = config.get('compilerPath') || 'vantorc';
  const file = definition.file || '${file}';
  const args = ['build', file, ...(config.get('buildArguments') || [])];
  const task = new vscode.Task(definition, vscode.TaskScope.Workspace, 'build ' + file, 'vantorc',
                               new vscode.ShellExecution(compiler, args), '$vantorc');
  task.group = vscode.TaskGroup.Build;
  return task;
}

function activate(context) {
  context.subscriptions.push(vscode.tasks.registerTaskProvider('vantorc', {
    provideTasks: () => [buildTask({type: 'vantorc'})],
    resolveTask: (task) => (task.definition.type === 'vantorc' ? buildTask(task.definition) : undefined),
  }));
}

function deactivate() {}

module.exports = {activate, deactivate};
