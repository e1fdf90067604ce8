#pragma once
// For the tests that run the built program as a child process (a crash has to be a real one): with
// TESSARO_TEST_DRIVER set, the program takes commands on standard input, one a line, and answers on
// standard output in lines that begin "@@ ". Every prompt it would show (message boxes, file
// choosers, modal dialogs) is written there instead and answered by the next input line. Without
// the variable none of this exists.
//
// Output:  "@@ ready" once the start-up has finished; "@@ prompt message <b64 text>" (answer Ok,
//          Cancel, Yes or No); "@@ prompt modal <objectName> <b64 label texts>" (answer the
//          objectName of a button to click, "accept" or "reject"); "@@ prompt input <b64 prompt>"
//          (answer "-" or a base64 text); "@@ prompt file" (answer a path, empty for cancel).
// Commands: "state" (JSON: file, modified, page, design, text as base64 of the editor's UTF-8,
//          recovery file); "type <b64>" (keys into the page shown); "caret <line> <index>";
//          "action <objectName>"; "page <n>"; "select <b64 text>" (its first place in the design view);
//          "designtext"; "flush" (the recovery file now); "close"; "wait <ms>".
//          Each answers "@@ done <command> ..." (or "@@ <command> <value>").
namespace tessaro {

class TMainForm;

void InstallTestDriver(TMainForm& form);

} // namespace tessaro
