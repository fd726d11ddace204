// Placeholder: replaced by the real platform.
