#pragma once
// The screens behind the options menu's "OS Database setup": adding,
// editing and deleting the user's own catalogue entries. Each returns to its
// caller when it is done.

void DatabaseSetupMenu();
void AddOwnOs();
void EditOwnOs();
void DeleteOwnOs();
