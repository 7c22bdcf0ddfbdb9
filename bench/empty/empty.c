/* Does nothing: the start-up of the program. */
int main(void) { return 0; }
