// The start scene is authored here once the root object exists.
