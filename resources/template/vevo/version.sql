-- The template holds every change of the schema upgrade steps: version 10.
PRAGMA user_version = 10;
